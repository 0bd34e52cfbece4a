// Linux, macOS and the other POSIX systems: escape sequences on a terminal,
// plain text elsewhere.
#include "console/platform_posix.h"
#include "console/descriptor_streams.h"
#include "console/platform.h"

#include <cerrno>
#include <csignal>
#include <string_view>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace pendu::platform {
namespace {

// Restores the terminal's own colours and attributes.
constexpr std::string_view ansiReset = "\x1b[0m";

// Interrupted, the game gives the terminal its own colours back, then ends
// by the same signal so that the shell sees what happened.
extern "C" void restoreColoursAndDie(int signalNumber) {
    const ssize_t ignored = ::write(STDOUT_FILENO, ansiReset.data(), ansiReset.size());
    static_cast<void>(ignored);
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

void restoreColoursOnInterrupt() {
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction previous {};
        sigaction(signalNumber, nullptr, &previous);
        // A signal ignored by whoever started the game stays ignored.
        if (previous.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = restoreColoursAndDie;
        sigemptyset(&action.sa_mask);
        sigaction(signalNumber, &action, nullptr);
    }
}

Screen screenBehindStandardOutput() {
    if (isatty(STDOUT_FILENO) == 0) {
        return {ScreenKind::Plain, nullptr};
    }
    return {ScreenKind::Ansi, nullptr};
}

} // namespace

long readBytes(int fd, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return got;
    }
}

long writeBytes(int fd, const char* bytes, std::size_t size) {
    for (;;) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        return written;
    }
}

void returnFreedLargeBlocks() {
#ifdef __GLIBC__
    // Large blocks always get pages of their own, returned when freed:
    // glibc would otherwise raise this threshold as blocks are freed and
    // keep the memory of a long word's blocks for the rest of the game.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

StandardStreams openStandardStreams() {
    returnFreedLargeBlocks();
    StandardDescriptorStreams& streams = standardDescriptorStreams();
    const Screen screen = screenBehindStandardOutput();
    if (screen.kind == ScreenKind::Ansi) {
        restoreColoursOnInterrupt();
    }
    return {streams.in, streams.out, screen};
}

} // namespace pendu::platform
