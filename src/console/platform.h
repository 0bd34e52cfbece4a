#pragma once

#include "console/console.h"
#include "console/text_colour.h"

#include <iosfwd>
#include <string_view>

// The few calls that differ between Windows and POSIX systems.
namespace pendu::platform {

// Restores the terminal's own colours and attributes.
inline constexpr std::string_view ansiReset = "\x1b[0m";

struct StandardStreams {
    std::istream& in;
    std::ostream& out;
    ScreenKind kind;
    void* nativeHandle; // the console output handle on Windows, else null
};

// The process's standard input and output as unbuffered-by-stdio byte
// streams that never throw, and how to reach the screen behind the output.
// On an escape-sequence terminal it also arranges for the colours to be
// restored when the process is interrupted. Called once.
StandardStreams openStandardStreams();

// Makes freed large blocks go back to the system at once, so that the
// memory a long word leaves behind does not stay with the process.
void returnFreedLargeBlocks();

void setNativeColour(void* nativeHandle, TextColour colour);
void runClearCommand();

} // namespace pendu::platform
