// Linux, macOS and the other POSIX systems: escape sequences on a terminal,
// plain text elsewhere.
#include "console/screen_record.h"
#include "console/terminal_sequences.h"
#include "platform/descriptor_streams.h"
#include "platform/platform.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <poll.h>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace pendu::platform {
namespace {

// --- Retrying I/O -----------------------------------------------------------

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

// All of the bytes to the terminal, or as many as it takes before failing.
void writeWhole(std::string_view bytes) {
    while (!bytes.empty()) {
        const long written = writeOnce(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written <= 0) {
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// --- Job control and signals ------------------------------------------------
//
// The game draws only while its process group is the terminal's foreground
// group. Every byte written to the terminal goes into its record first,
// whether it reaches the terminal or not; whenever the terminal is the
// game's again, the record draws the screen whole. The handlers call only
// async-signal-safe functions (write, poll, sigaction, sigprocmask,
// sigpending, raise, tcgetpgrp, getpgrp) and keep errno as they found it.

// The terminal behind standard output, as the handlers and the writes that
// feed its record see it: Plain until a terminal is found, set before any
// handler is installed, never changed after.
ScreenKind terminalKind = ScreenKind::Plain;

// What the game's screen holds. Changed only by the main flow, with the
// drawing signals held off, so that their handlers, which only read it,
// always find it whole.
ScreenRecord terminalRecord;

// Whether the terminal shows the game's screen as the record has it: false
// before the game first draws, and while the terminal is the shell's (the
// game stopped, or continued in the background). Changed by the main flow
// with the drawing signals held off, and by their handlers, none of which
// interrupts another.
volatile std::sig_atomic_t screenShown = 0;

bool isTerminal(ScreenKind kind) {
    return kind == ScreenKind::Ansi || kind == ScreenKind::AnsiNoColour || kind == ScreenKind::Dumb;
}

bool takesTheScreen(ScreenKind kind) {
    return kind == ScreenKind::Ansi || kind == ScreenKind::AnsiNoColour;
}

// Whether the game's process group is the terminal's foreground one. A
// terminal that is not the game's controlling terminal has no foreground
// group to ask about, and is always the game's.
bool holdsTerminal() {
    const pid_t foreground = tcgetpgrp(STDOUT_FILENO);
    return foreground == -1 || foreground == getpgrp();
}

// Draws the game's screen from its record: on a screen that is up, over
// what may have been written on it; otherwise by taking the screen again.
// Only while the terminal is the game's and the game holds its screen.
void drawScreenAgain() {
    if (!terminalRecord.holdsScreen() || !holdsTerminal()) {
        return;
    }
    writeWhole(screenShown != 0 ? sequences::clear : sequences::enterAlternateScreen);
    writeWhole(terminalRecord.screen());
    screenShown = 1;
}

// Gives the terminal its own screen and colours back, if the game's is up
// and the terminal is the game's to write on.
void leaveScreen() {
    if (screenShown != 0 && holdsTerminal()) {
        writeWhole(sequences::giveScreenBack(terminalKind));
    }
    screenShown = 0;
}

// The signals whose handlers draw: each handler runs with all of them held
// off, and so does every write that feeds the record.
sigset_t drawingSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTSTP);
    sigaddset(&signals, SIGCONT);
    sigaddset(&signals, SIGWINCH);
    return signals;
}

// Holds the drawing signals off for its lifetime.
class DrawingHeldOff {
  public:
    DrawingHeldOff() {
        const sigset_t held = drawingSignals();
        sigprocmask(SIG_BLOCK, &held, &previous_);
    }
    // The errno of the write it wrapped stays for the caller.
    ~DrawingHeldOff() {
        const int savedErrno = errno;
        sigprocmask(SIG_SETMASK, &previous_, nullptr);
        errno = savedErrno;
    }
    DrawingHeldOff(const DrawingHeldOff&) = delete;
    DrawingHeldOff& operator=(const DrawingHeldOff&) = delete;

  private:
    sigset_t previous_;
};

void setAction(int signalNumber, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    action.sa_mask = drawingSignals();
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

bool isPending(int signalNumber) {
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    return sigismember(&pending, signalNumber) == 1;
}

// Interrupted, the game gives the terminal back, then ends by the same
// signal so that the shell sees what happened.
extern "C" void leaveAndEnd(int signalNumber) {
    leaveScreen();
    takeDefaultAction(signalNumber);
}

// Suspended (Ctrl-Z), the game gives the terminal back to the shell and
// stops as it would have without this handler. Continued, SIGCONT's handler
// draws the screen again once this one returns; but where no stop can
// happen (an orphaned process group, whose stops the system discards),
// the game is still in the foreground, and takes its screen back at once.
extern "C" void leaveAndStop(int) {
    const int savedErrno = errno;
    leaveScreen();
    takeDefaultAction(SIGTSTP); // stopped in there until continued
    setAction(SIGTSTP, leaveAndStop);
    if (!isPending(SIGCONT)) {
        drawScreenAgain();
    }
    errno = savedErrno;
}

// Continued, the game shows what the terminal showed before it stopped,
// if the terminal is the game's again: the whole screen on an
// escape-sequence terminal, or the open line on a dumb one, whose screen
// was never taken away. Continued in the background, it draws nothing.
extern "C" void drawAgain(int) {
    const int savedErrno = errno;
    if (terminalKind == ScreenKind::Dumb) {
        if (holdsTerminal()) {
            writeWhole(terminalRecord.openLineColour());
            writeWhole(terminalRecord.openLine());
        }
    } else {
        drawScreenAgain();
    }
    errno = savedErrno;
}

// Resized, the terminal may have cut or moved what it showed: the screen
// that is up is drawn again.
extern "C" void drawResized(int) {
    const int savedErrno = errno;
    if (screenShown != 0) {
        drawScreenAgain();
    }
    errno = savedErrno;
}

void restoreTerminalOnSignals(ScreenKind kind) {
    terminalKind = kind;
    if (takesTheScreen(kind)) {
        for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
            install(signalNumber, leaveAndEnd);
        }
        install(SIGTSTP, leaveAndStop);
        install(SIGWINCH, drawResized);
    }
    install(SIGCONT, drawAgain);
}

// What goes to the terminal, and into its record, with the drawing signals
// held off: a redraw shows exactly what the terminal was given.
long writeToTerminal(std::string_view bytes) {
    if (takesTheScreen(terminalKind)) {
        if (!holdsTerminal()) {
            // Kept for the redraw once the terminal is the game's again.
            terminalRecord.add(bytes);
            return static_cast<long>(bytes.size());
        }
        if (screenShown == 0 && terminalRecord.holdsScreen()) {
            terminalRecord.add(bytes);
            drawScreenAgain();
            return static_cast<long>(bytes.size());
        }
    }
    const long written = writeOnce(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written > 0) {
        terminalRecord.add(bytes.substr(0, static_cast<std::size_t>(written)));
        screenShown = terminalRecord.holdsScreen() ? 1 : 0;
    }
    return written;
}

// --- Terminal detection -----------------------------------------------------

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

// --- Files ------------------------------------------------------------------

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

long readBytes(int fd, char* buffer, std::size_t size) {
    return retried(fd, POLLIN, [&] { return ::read(fd, buffer, size); });
}

long writeBytes(int fd, const char* bytes, std::size_t size) {
    if (fd != STDOUT_FILENO || !isTerminal(terminalKind)) {
        return writeOnce(fd, bytes, size);
    }
    const DrawingHeldOff heldOff;
    return writeToTerminal({bytes, size});
}

StandardStreams openStandardStreams() {
    returnFreedLargeBlocks();
    StandardDescriptorStreams& streams = standardDescriptorStreams();
    const Screen screen = screenBehindStandardOutput();
    if (isTerminal(screen.kind)) {
        restoreTerminalOnSignals(screen.kind);
        if (takesTheScreen(screen.kind) && !holdsTerminal()) {
            // Started in the background: stopped before the first byte, as
            // full-screen programs are, until brought to the foreground.
            ::raise(SIGTTOU);
        }
    }
    return {streams.in, streams.out, streams.failures, screen};
}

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

// --- Memory -----------------------------------------------------------------

void returnFreedLargeBlocks() {
#ifdef __GLIBC__
    // Large blocks always get pages of their own, returned when freed:
    // glibc would otherwise raise this threshold as blocks are freed and
    // keep the memory of a long word's blocks for the rest of the game.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

namespace {

// A system of larger pages than largePageSize simply finds no whole one in
// a buffer.
constexpr std::uintptr_t largePage = largePageSize;

std::size_t inWholePages(std::size_t size) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return (size + page - 1) / page * page;
}

} // namespace

void* allocateLargeMemory(std::size_t size) {
    // Mapped with room to start on a large page, the rest given back, so
    // that large pages back all of the buffer but its last part.
    const std::size_t length = inWholePages(size);
    void* const mapped = ::mmap(nullptr, length + largePage, PROT_READ | PROT_WRITE,
                                MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto from = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t start = (from + largePage - 1) & ~(largePage - 1);
    if (start != from) {
        ::munmap(mapped, start - from);
    }
    if (const std::uintptr_t end = start + length; end != from + length + largePage) {
        ::munmap(reinterpret_cast<void*>(end), from + length + largePage - end);
    }
#ifdef MADV_HUGEPAGE
    ::madvise(reinterpret_cast<void*>(start), length, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void*>(start);
}

void freeLargeMemory(void* memory, std::size_t size) noexcept {
    ::munmap(memory, inWholePages(size));
}

} // namespace pendu::platform
