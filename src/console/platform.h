#pragma once

#include "console/console.h"
#include "console/text_colour.h"

#include <string_view>

// The few calls that differ between Windows and POSIX systems.
namespace pendu::platform {

// Restores the terminal's own colours and attributes.
inline constexpr std::string_view ansiReset = "\x1b[0m";

struct StandardScreen {
    ScreenKind kind;
    void* nativeHandle; // the console output handle on Windows, else null
};

// Sets up the standard streams for the game and tells how to reach the
// screen behind standard output. On an escape-sequence terminal it also
// arranges for the colours to be restored when the process is interrupted.
StandardScreen prepareStandardStreams();

void setNativeColour(void* nativeHandle, TextColour colour);
void runClearCommand();

} // namespace pendu::platform
