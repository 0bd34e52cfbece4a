#pragma once

#include "console/screen.h"

#include <cstddef>
#include <cstdlib>
#include <iosfwd>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

// What each system does its own way: posix.cpp, windows.cpp or web.cpp, the
// one the build picks, implements every declaration here, with nothing to
// do where a system has nothing to do.
namespace pendu::platform {

class FirstFailure;

// Reads at most size bytes of a descriptor, waiting for them: how many it
// read, 0 at the end of input, or -1 with errno set. An interrupted read
// is retried, and so is one that would have had to wait on a descriptor
// left non-blocking by another program.
long readBytes(int fd, char* buffer, std::size_t size);

// Writes at most size bytes, waiting as readBytes does: how many it wrote,
// or -1 with errno set.
long writeBytes(int fd, const char* bytes, std::size_t size);

// The process's own streams, which live until it ends.
struct StandardStreams {
    std::istream& in;
    std::ostream& out;
    const FirstFailure& failures; // what went wrong reading in or writing out
    Screen screen;
};

// The process's standard input and output as byte streams that never
// throw, with the screen behind the output, set up for the game: on a
// terminal, the player's screen and colours come back however the game
// ends. Called once.
StandardStreams openStandardStreams();

// Makes freed large blocks go back to the system at once, so that the
// memory a long word leaves behind does not stay with the process.
void returnFreedLargeBlocks();

// Asks for memory about to be filled to be given in large pages where the
// system has them: for a buffer of many megabytes, the faults of small
// pages cost more than filling them (on a virtual machine above all).
// Only whole large pages within the range are concerned; nothing is done
// where the system has no such request.
void preferLargePages(void* start, std::size_t size);

// An allocator that leaves new elements as they are, for memory that is
// filled before it is read: a vector of it grows by resize without
// writing its memory first, which for a file of megabytes is a pass over
// them saved.
template <typename T> struct FilledLater : std::allocator<T> {
    template <typename U> struct rebind { using other = FilledLater<U>; };
    FilledLater() = default;
    template <typename U> FilledLater(const FilledLater<U>&) noexcept {}

    template <typename U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
    template <typename U, typename... Arguments> void construct(U* at, Arguments&&... arguments) {
        ::new (static_cast<void*>(at)) U(std::forward<Arguments>(arguments)...);
    }
};

// A file's bytes, as read.
using Bytes = std::vector<char, FilledLater<char>>;

// An allocator of zeroed memory: calloc's, which the system gives zeroed
// already for a large block, where a vector would write zeros over it.
// The elements a vector of it adds are left as the memory holds them:
// zeros, in memory it has just been given.
template <typename T> struct Zeroed {
    using value_type = T;
    Zeroed() = default;
    template <typename U> Zeroed(const Zeroed<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (void* memory = std::calloc(count > 0 ? count : 1, sizeof(T))) {
            return static_cast<T*>(memory);
        }
        throw std::bad_alloc();
    }
    void deallocate(T* memory, std::size_t /*count*/) noexcept { std::free(memory); }
    template <typename U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
    template <typename U, typename... Arguments> void construct(U* at, Arguments&&... arguments) {
        ::new (static_cast<void*>(at)) U(std::forward<Arguments>(arguments)...);
    }
    template <typename U> bool operator==(const Zeroed<U>&) const noexcept { return true; }
};

template <typename T> using ZeroedVector = std::vector<T, Zeroed<T>>;

// A whole file's bytes, or why they could not be read.
struct FileBytes {
    Bytes bytes;
    int error = 0; // errno's value when the file could not be read (EISDIR for a folder)
};

// The longest file the game reads, a word list: 256 MiB, some twenty
// million words. A longer one (or an endless one, /dev/zero) is refused as
// too long for memory once this much has been read, not after taking all
// the memory there is.
inline constexpr std::size_t largestFile = std::size_t{256} << 20;

// Reads a whole file, as bytes: no line end is translated. It is read
// through a descriptor other than the standard three, even when those are
// closed, and closed again before this returns, so that it can never be
// taken for the player's input or output. Throws std::bad_alloc when the
// file does not fit in memory or is longer than largestFile.
FileBytes readFile(const char* path);

} // namespace pendu::platform
