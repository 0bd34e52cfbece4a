// Large blocks from the C runtime's zeroed memory, for the systems where the
// game cannot ask for pages itself: Windows, whose large pages need a
// privilege a player does not have, and the page, whose WebAssembly memory
// has one size of page and only grows.
#include "platform/platform.h"

#include <cstdlib>
#include <new>

namespace pendu::platform {

// The C runtime gives freed blocks back by itself on Windows; the page's
// memory cannot be given back at all.
void returnFreedLargeBlocks() {}

void* allocateLargeMemory(std::size_t size) {
    if (void* memory = std::calloc(size, 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

void freeLargeMemory(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

} // namespace pendu::platform
