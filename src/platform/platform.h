#pragma once

#include "calendar/date.h"
#include "console/screen.h"

#include <cstddef>
#include <cstdlib>
#include <iosfwd>
#include <new>
#include <optional>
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

// The command line's arguments, main's argv[0] first, in UTF-8: on
// Windows taken from the UTF-16 command line, which holds any name a player
// may type where main's own arguments are in the ANSI code page; elsewhere
// main's own.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Makes freed large blocks go back to the system at once, so that the
// memory a long word leaves behind does not stay with the process.
void returnFreedLargeBlocks();

// Zeroed memory for a buffer of many megabytes, in the system's large
// pages where it has them: filled at once, such a buffer would otherwise
// cost a fault a small page, more than the filling itself (on a virtual
// machine above all). It starts on a large page; a last part shorter than
// one is in small pages. Throws std::bad_alloc when there is none left.
// Given back with the size it was asked with.
void* allocateLargeMemory(std::size_t size);
void freeLargeMemory(void* memory, std::size_t size) noexcept;

// The size of a large page (Linux's transparent huge pages on x86-64 and
// on arm64 with pages of 4 KiB), from which on a buffer is worth them.
inline constexpr std::size_t largePageSize = std::size_t{2} << 20;

// The size of a buffer in whole large pages, for one that is worth them:
// its last part faults as one large page rather than as many small ones,
// for at most a large page of memory more.
constexpr std::size_t inLargePages(std::size_t size) {
    return size < largePageSize ? size : (size + largePageSize - 1) / largePageSize * largePageSize;
}

// An allocator of zeroed memory, in large pages for a buffer of
// megabytes. The elements a vector of it adds are left as the memory holds
// them, not written: zeros, in memory it has just been given, which a
// read or the word list's table fills as it goes.
template <typename T> struct LargeMemory {
    using value_type = T;

    LargeMemory() = default;
    template <typename U> LargeMemory(const LargeMemory<U>&) noexcept {}

    T* allocate(std::size_t count) {
        const std::size_t size = count * sizeof(T);
        if (size >= largePageSize) {
            return static_cast<T*>(allocateLargeMemory(size));
        }
        if (void* memory = std::calloc(count > 0 ? count : 1, sizeof(T))) {
            return static_cast<T*>(memory);
        }
        throw std::bad_alloc();
    }
    void deallocate(T* memory, std::size_t count) noexcept {
        if (count * sizeof(T) >= largePageSize) {
            freeLargeMemory(memory, count * sizeof(T));
        } else {
            std::free(memory);
        }
    }
    template <typename U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
    template <typename U, typename... Arguments> void construct(U* at, Arguments&&... arguments) {
        ::new (static_cast<void*>(at)) U(std::forward<Arguments>(arguments)...);
    }
    template <typename U> bool operator==(const LargeMemory<U>&) const noexcept { return true; }
};

template <typename T> using LargeVector = std::vector<T, LargeMemory<T>>;

// A file's bytes, as read.
using Bytes = LargeVector<char>;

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

// Today's date where the player is: the local time zone's, which the TZ
// variable sets where the system reads it; none if the system cannot say,
// or says a year that is not of four digits.
std::optional<Date> today();

} // namespace pendu::platform
