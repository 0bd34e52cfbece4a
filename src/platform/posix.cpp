// Linux, macOS and the other POSIX systems: escape sequences on a terminal,
// plain text elsewhere.
#include "console/screen_record.h"
#include "console/terminal_sequences.h"
#include "platform/descriptor_streams.h"
#include "platform/platform.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string_view>
#include <sys/ioctl.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace pendu::platform {
namespace {

// The terminal behind standard output, as the signal handlers and the
// writes that feed its record see it: Plain until a terminal is found,
// set before any handler is installed, never changed after.
ScreenKind terminalKind = ScreenKind::Plain;
// What the terminal shows, fed by every write to it. Changed only while
// the job-control signals are held off, so their handlers, which only read
// it, always find it whole.
ScreenRecord terminalRecord;

bool isTerminal(ScreenKind kind) {
    return kind == ScreenKind::Ansi || kind == ScreenKind::AnsiNoColour || kind == ScreenKind::Dumb;
}

// Waits until the descriptor can be read or written, as asked.
void waitFor(int fd, short events) {
    pollfd wanted{fd, events, 0};
    while (::poll(&wanted, 1, -1) < 0 && errno == EINTR) {
    }
}

// A read or a write, made again while interrupted, and while a descriptor
// left non-blocking is not ready, once it is. Only async-signal-safe
// calls: the handlers write through it too.
template <typename Transfer> long retried(int fd, short readiness, Transfer transfer) {
    for (;;) {
        const ssize_t done = transfer();
        if (done >= 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
            return done;
        }
        if (errno != EINTR) {
            waitFor(fd, readiness);
        }
    }
}

long writeOnce(int fd, const char* bytes, std::size_t size) {
    return retried(fd, POLLOUT, [&] { return ::write(fd, bytes, size); });
}

void writeFromHandler(std::string_view bytes) {
    while (!bytes.empty()) {
        const long written = writeOnce(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written <= 0) {
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

sigset_t jobControlSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTSTP);
    sigaddset(&signals, SIGCONT);
    return signals;
}

void setAction(int signalNumber, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
}

void install(int signalNumber, void (*handler)(int)) {
    struct sigaction previous {};
    sigaction(signalNumber, nullptr, &previous);
    // A signal ignored by whoever started the game stays ignored.
    if (previous.sa_handler != SIG_IGN) {
        setAction(signalNumber, handler);
    }
}

// From a handler of that signal: what the signal would have done without
// it (end the game, stop it), at once.
void takeDefaultAction(int signalNumber) {
    setAction(signalNumber, SIG_DFL);
    sigset_t self;
    sigemptyset(&self);
    sigaddset(&self, signalNumber);
    sigprocmask(SIG_UNBLOCK, &self, nullptr);
    ::raise(signalNumber);
    sigprocmask(SIG_BLOCK, &self, nullptr);
}

// The handlers below call only async-signal-safe functions (write, poll,
// sigaction, sigprocmask, raise), keep errno as they found it, and read the
// record without changing it; the main flow changes it only with them held
// off (writeBytes).

// Interrupted, the game gives the terminal back, then ends by the same
// signal so that the shell sees what happened.
extern "C" void leaveAndEnd(int signalNumber) {
    writeFromHandler(sequences::giveScreenBack(terminalKind));
    takeDefaultAction(signalNumber);
}

// Suspended (Ctrl-Z), the game gives the terminal back to the shell, stops
// as it would have without this handler, and takes the terminal again
// once continued: SIGCONT's handler draws the screen again.
extern "C" void leaveAndStop(int) {
    const int savedErrno = errno;
    writeFromHandler(sequences::giveScreenBack(terminalKind));
    takeDefaultAction(SIGTSTP); // stopped in there until continued
    setAction(SIGTSTP, leaveAndStop);
    errno = savedErrno;
}

// Continued, the game shows what the terminal showed before it stopped:
// the whole screen since it was last cleared, on an escape-sequence
// terminal, or the open line on a dumb one, whose screen was never taken
// away.
extern "C" void drawAgain(int) {
    const int savedErrno = errno;
    if (terminalKind == ScreenKind::Dumb) {
        writeFromHandler(terminalRecord.openLineColour());
        writeFromHandler(terminalRecord.openLine());
    } else {
        writeFromHandler(sequences::takeScreen(terminalKind));
        writeFromHandler(terminalRecord.screen());
    }
    errno = savedErrno;
}

void restoreTerminalOnSignals(ScreenKind kind) {
    terminalKind = kind;
    if (kind != ScreenKind::Dumb) {
        for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
            install(signalNumber, leaveAndEnd);
        }
        install(SIGTSTP, leaveAndStop);
    }
    install(SIGCONT, drawAgain);
}

// The terminal's height, or 0 when it does not say.
int terminalRows() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0) {
        return size.ws_row;
    }
    return 0;
}

bool isSetAndNotEmpty(const char* value) {
    return value != nullptr && *value != '\0';
}

// On a terminal, the player says through TERM what it understands and
// through NO_COLOR that colours are not wanted.
Screen screenBehindStandardOutput() {
    if (isatty(STDOUT_FILENO) == 0) {
        return {ScreenKind::Plain, nullptr, nullptr};
    }
    const char* term = std::getenv("TERM");
    if (!isSetAndNotEmpty(term) || std::strcmp(term, "dumb") == 0) {
        return {ScreenKind::Dumb, nullptr, terminalRows};
    }
    if (isSetAndNotEmpty(std::getenv("NO_COLOR"))) {
        return {ScreenKind::AnsiNoColour, nullptr, nullptr};
    }
    return {ScreenKind::Ansi, nullptr, nullptr};
}

} // namespace

long readBytes(int fd, char* buffer, std::size_t size) {
    return retried(fd, POLLIN, [&] { return ::read(fd, buffer, size); });
}

long writeBytes(int fd, const char* bytes, std::size_t size) {
    if (fd != STDOUT_FILENO || !isTerminal(terminalKind)) {
        return writeOnce(fd, bytes, size);
    }
    // What reaches the terminal and its record are one step for the
    // job-control handlers: a redraw shows exactly what the terminal got.
    const sigset_t held = jobControlSignals();
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &held, &previous);
    const long written = writeOnce(fd, bytes, size);
    const int writeErrno = errno;
    if (written > 0) {
        terminalRecord.add({bytes, static_cast<std::size_t>(written)});
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    errno = writeErrno;
    return written;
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
    if (isTerminal(screen.kind)) {
        restoreTerminalOnSignals(screen.kind);
    }
    return {streams.in, streams.out, streams.failures, screen};
}

} // namespace pendu::platform

// Files: the word list of the game alone.

#include <fcntl.h>
#include <sys/stat.h>

namespace pendu::platform {
namespace {

// Closes the descriptor however its reading ends.
struct OpenDescriptor {
    int fd;
    explicit OpenDescriptor(int descriptor) : fd(descriptor) {}
    OpenDescriptor(const OpenDescriptor&) = delete;
    OpenDescriptor& operator=(const OpenDescriptor&) = delete;
    ~OpenDescriptor() { ::close(fd); }
};

// With a standard descriptor closed, open() would give the file its number,
// and the file would be read as the player's input or get the game's
// output: it is moved above them.
int openAboveStandardDescriptors(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0 || fd > STDERR_FILENO) {
        return fd;
    }
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    const int error = errno;
    ::close(fd);
    errno = error;
    return moved;
}

} // namespace

FileBytes readFile(const char* path) {
    const int fd = openAboveStandardDescriptors(path);
    if (fd < 0) {
        return {{}, errno};
    }
    const OpenDescriptor file(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return {{}, errno};
    }
    if (S_ISDIR(status.st_mode)) {
        return {{}, EISDIR};
    }
    return readToEnd(fd, S_ISREG(status.st_mode) ? static_cast<std::size_t>(status.st_size) : 0);
}

} // namespace pendu::platform
