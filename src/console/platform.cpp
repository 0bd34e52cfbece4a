// Everything that differs between Windows and POSIX systems lives here.
#include "console/platform.h"

#include <iostream>

#ifdef _WIN32

#include <cstdlib>
#include <windows.h>

namespace pendu::platform {

StandardScreen prepareStandardStreams() {
    std::ios::sync_with_stdio(false);
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    // Redirected to a file or a pipe, the console calls would fail and "cls"
    // would leave a form feed in the transcript: plain text is what fits.
    if (output == INVALID_HANDLE_VALUE || output == nullptr ||
        GetConsoleMode(output, &mode) == 0) {
        return {ScreenKind::Plain, nullptr};
    }
    return {ScreenKind::WindowsConsole, output};
}

void setNativeColour(void* nativeHandle, TextColour colour) {
    SetConsoleTextAttribute(static_cast<HANDLE>(nativeHandle),
                            static_cast<WORD>(colour));
}

void runClearCommand() {
    // The result does not matter: an uncleared screen still plays.
    static_cast<void>(std::system("cls"));
}

} // namespace pendu::platform

#else

#include <csignal>
#include <unistd.h>

namespace pendu::platform {
namespace {

// Interrupted, the game gives the terminal its own colours back, then ends
// by the same signal so that the shell sees what happened.
extern "C" void restoreColoursAndDie(int signalNumber) {
    const ssize_t ignored = ::write(STDOUT_FILENO, ansiReset.data(), ansiReset.size());
    static_cast<void>(ignored);
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

void restoreColoursOnInterrupt() {
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        action.sa_handler = restoreColoursAndDie;
        sigemptyset(&action.sa_mask);
        struct sigaction previous {};
        sigaction(signalNumber, nullptr, &previous);
        // A signal ignored by whoever started the game stays ignored.
        if (previous.sa_handler != SIG_IGN) {
            sigaction(signalNumber, &action, nullptr);
        }
    }
}

} // namespace

StandardScreen prepareStandardStreams() {
    // Unsynchronised standard streams are buffered, so one line end makes
    // one write.
    std::ios::sync_with_stdio(false);
    if (isatty(STDOUT_FILENO) == 0) {
        return {ScreenKind::Plain, nullptr};
    }
    restoreColoursOnInterrupt();
    return {ScreenKind::Ansi, nullptr};
}

void setNativeColour(void* /*nativeHandle*/, TextColour /*colour*/) {}

void runClearCommand() {}

} // namespace pendu::platform

#endif
