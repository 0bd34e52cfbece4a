#pragma once

#include "console/screen.h"

#include <cstddef>
#include <iosfwd>

// What each system does its own way; one file of each system's implements
// it, chosen by the build.
namespace pendu::platform {

// Reads at most size bytes of a descriptor: how many it read, 0 at the end
// of input, or -1 with errno set. An interrupted read is retried.
long readBytes(int fd, char* buffer, std::size_t size);

// Writes at most size bytes: how many it wrote, or -1 with errno set. An
// interrupted write is retried.
long writeBytes(int fd, const char* bytes, std::size_t size);

struct StandardStreams {
    std::istream& in;
    std::ostream& out;
    Screen screen;
};

// The process's standard input and output as byte streams that never
// throw, with the screen behind the output, set up for the game: on a
// terminal, the colours come back if the game is interrupted. Called once.
StandardStreams openStandardStreams();

} // namespace pendu::platform
