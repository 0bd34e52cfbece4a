#pragma once

#include "calendar/date.h"
#include "console/screen.h"

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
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

// A whole file's bytes, or why they could not be read.
struct FileBytes {
    std::string bytes;
    int error = 0; // errno's value when the file could not be read (EISDIR for a folder)
};

// Reads a whole file, as bytes: no line end is translated. It is read
// through a descriptor other than the standard three, even when those are
// closed, and closed again before this returns, so that it can never be
// taken for the player's input or output. Throws std::bad_alloc when the
// file does not fit in memory.
FileBytes readFile(const char* path);

// Today's date where the player is: the local time zone's, which the TZ
// variable sets where the system reads it; none if the system cannot say,
// or says a year that is not of four digits.
std::optional<Date> today();

} // namespace pendu::platform
