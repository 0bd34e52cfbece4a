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
#include <ctime>
#include <fcntl.h>
#include <new>
#include <poll.h>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <termios.h>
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
// left non-blocking is not ready, once it is.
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
// game's again, the record draws the screen whole.
//
// The handlers only note that their signal came. Everything a signal asks
// for (giving the terminal back, stopping, drawing again, ending) is done
// by the main flow, where the game reads and writes the terminal. The
// signals noted are held off in the main flow and let through only while
// it waits for the terminal, inside pselect, which they interrupt: one that
// comes at any other moment waits for the next wait, and is never lost
// between a look at the notes and the wait.

// The terminal behind standard output: Plain until a terminal is found, set
// before any signal is noted, never changed after.
ScreenKind terminalKind = ScreenKind::Plain;

// Whether standard input is that same terminal, whose typed line a redraw
// drops.
bool inputIsTheTerminal = false;

// What the game's screen holds.
ScreenRecord terminalRecord;

// Whether the terminal shows the game's screen as the record has it: false
// before the game first draws, and while the terminal is the shell's (the
// game stopped, or continued in the background).
bool screenShown = false;

// The signals the handlers note, held off outside the waits, and the mask
// the waits let them through with: the one the game was started with.
sigset_t notedSignals;
sigset_t waitingMask;

// What the handlers note.
volatile std::sig_atomic_t endingSignal = 0; // the first signal that ends the game
volatile std::sig_atomic_t stopAsked = 0;
volatile std::sig_atomic_t continued = 0;
volatile std::sig_atomic_t resized = 0;

extern "C" void noteEnding(int signalNumber) {
    if (endingSignal == 0) {
        endingSignal = signalNumber;
    }
}
extern "C" void noteStop(int) {
    stopAsked = 1;
}
extern "C" void noteContinue(int) {
    continued = 1;
}
extern "C" void noteResize(int) {
    resized = 1;
}

// The signals whose default is to end the game: it gives the terminal back
// first, then ends by the same signal, so that the shell sees what
// happened.
constexpr int endingSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1,
                                 SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF};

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

// Drops what the player has typed on the terminal and not yet sent, as the
// terminal itself does on a suspend: the screen drawn again shows the
// prompt without it, and the line sent is the one the screen shows.
void dropTypedLine() {
    if (inputIsTheTerminal) {
        tcflush(STDIN_FILENO, TCIFLUSH);
    }
}

// Draws the game's screen from its record: on a screen that is up, over
// what may have been written on it; otherwise by taking the screen again.
// Only while the terminal is the game's and the game holds its screen.
void drawScreenAgain() {
    if (!terminalRecord.holdsScreen() || !holdsTerminal()) {
        return;
    }
    dropTypedLine();
    writeWhole(screenShown ? sequences::clear : sequences::enterAlternateScreen);
    writeWhole(terminalRecord.screen());
    screenShown = true;
}

// Gives the terminal its own screen and colours back, if the game's is up
// and the terminal is the game's to write on.
void leaveScreen() {
    if (screenShown && holdsTerminal()) {
        writeWhole(sequences::giveScreenBack(terminalKind));
    }
    screenShown = false;
}

void setAction(int signalNumber, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    // No SA_RESTART: the wait a signal interrupts returns to the main flow.
    action.sa_flags = 0;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
}

// Notes the signal from now on, unless whoever started the game ignores
// it: then it stays ignored.
void note(int signalNumber, void (*handler)(int)) {
    struct sigaction previous {};
    sigaction(signalNumber, nullptr, &previous);
    if (previous.sa_handler != SIG_IGN) {
        sigaddset(&notedSignals, signalNumber);
        setAction(signalNumber, handler);
    }
}

// What the signal would have done without its note (end the game, stop
// it), at once; returns, if it does, with its note back.
void takeDefaultAction(int signalNumber, void (*handler)(int)) {
    setAction(signalNumber, SIG_DFL);
    sigset_t self;
    sigemptyset(&self);
    sigaddset(&self, signalNumber);
    ::raise(signalNumber); // held off until let through
    sigprocmask(SIG_UNBLOCK, &self, nullptr);
    sigprocmask(SIG_BLOCK, &self, nullptr);
    setAction(signalNumber, handler);
}

bool isPending(int signalNumber) {
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    return sigismember(&pending, signalNumber) == 1;
}

// Continued, the game shows what the terminal showed before it stopped,
// if the terminal is the game's again: the whole screen on an
// escape-sequence terminal, or the open line on a dumb one, whose screen
// was never taken away. Continued in the background, it draws nothing.
void drawContinued() {
    if (terminalKind != ScreenKind::Dumb) {
        drawScreenAgain();
    } else if (holdsTerminal()) {
        dropTypedLine();
        writeWhole(terminalRecord.openLineColour());
        writeWhole(terminalRecord.openLine());
    }
}

// Does what the signals noted ask for. In order: an end; a suspend (Ctrl-Z),
// which gives the terminal back to the shell and stops as the game would
// have without its note, and, continued, lets SIGCONT draw the screen again
// at the next wait, or, where no stop could happen (an orphaned process
// group, whose stops the system discards), takes the screen back at once;
// a continue; a resize, after which the terminal may have cut or moved
// what it showed.
void actOnSignals() {
    if (endingSignal != 0) {
        leaveScreen();
        takeDefaultAction(endingSignal, noteEnding);
    }
    if (stopAsked != 0) {
        stopAsked = 0;
        leaveScreen();
        takeDefaultAction(SIGTSTP, noteStop); // stopped in there until continued
        if (!isPending(SIGCONT)) {
            drawScreenAgain();
        }
    }
    if (continued != 0) {
        continued = 0;
        drawContinued();
    }
    if (resized != 0) {
        resized = 0;
        if (screenShown) {
            drawScreenAgain();
        }
    }
}

// Waits until the descriptor can be read, or written, the signals noted let
// through only while it waits; false if one of them came first.
bool waitUntilReady(int fd, bool forWriting) {
    fd_set descriptors;
    FD_ZERO(&descriptors);
    FD_SET(fd, &descriptors);
    fd_set* const readable = forWriting ? nullptr : &descriptors;
    fd_set* const writable = forWriting ? &descriptors : nullptr;
    // Any other failure is for the read or the write to report.
    return ::pselect(fd + 1, readable, writable, nullptr, nullptr, &waitingMask) >= 0 ||
           errno != EINTR;
}

void noteSignals(ScreenKind kind) {
    terminalKind = kind;
    sigemptyset(&notedSignals);
    if (takesTheScreen(kind)) {
        for (const int signalNumber : endingSignals) {
            note(signalNumber, noteEnding);
        }
        note(SIGTSTP, noteStop);
        note(SIGWINCH, noteResize);
    }
    note(SIGCONT, noteContinue);
    sigprocmask(SIG_BLOCK, &notedSignals, &waitingMask);
}

// Standard input, while the game plays on a terminal, read with the signals
// noted taken while it waits. Read from the background, the terminal would stop the game
// (SIGTTIN), but a wait does not ask it to: the game stops itself, as it
// does when started in the background, and waits again once continued.
// Where that stop cannot happen (SIGTTIN ignored, an orphaned group) the
// read itself says why it cannot be made.
long readWhilePlayingOnATerminal(char* buffer, std::size_t size) {
    for (;;) {
        actOnSignals();
        if (inputIsTheTerminal && !holdsTerminal()) {
            ::raise(SIGTTIN);
            if (!holdsTerminal() && !isPending(SIGCONT)) {
                return ::read(STDIN_FILENO, buffer, size);
            }
            continue;
        }
        if (!waitUntilReady(STDIN_FILENO, false)) {
            continue;
        }
        const ssize_t got = ::read(STDIN_FILENO, buffer, size);
        if (got >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            return got;
        }
    }
}

// At most this much goes to the terminal in one write, so that a signal
// waits no longer than the terminal takes to show it.
constexpr std::size_t terminalPiece = std::size_t{1} << 16;

// What goes to the terminal, and into its record: a redraw shows exactly
// what the terminal was given. In the background it goes into the record
// alone, to be drawn once the terminal is the game's again.
long writeToTerminal(std::string_view bytes) {
    bytes = bytes.substr(0, terminalPiece);
    for (;;) {
        actOnSignals();
        if (takesTheScreen(terminalKind)) {
            if (!holdsTerminal()) {
                terminalRecord.add(bytes);
                return static_cast<long>(bytes.size());
            }
            if (!screenShown && terminalRecord.holdsScreen()) {
                terminalRecord.add(bytes);
                drawScreenAgain();
                return static_cast<long>(bytes.size());
            }
        }
        if (!waitUntilReady(STDOUT_FILENO, true)) {
            continue;
        }
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written > 0) {
            terminalRecord.add(bytes.substr(0, static_cast<std::size_t>(written)));
            screenShown = terminalRecord.holdsScreen();
            return static_cast<long>(written);
        }
        if (written == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            return static_cast<long>(written);
        }
    }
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

// Whether both descriptors are the same terminal.
bool isSameTerminal(int one, int other) {
    struct stat first {};
    struct stat second {};
    return isatty(one) != 0 && fstat(one, &first) == 0 && fstat(other, &second) == 0 &&
           first.st_rdev == second.st_rdev;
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

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    return {argv, argv + argc};
}

long readBytes(int fd, char* buffer, std::size_t size) {
    if (fd == STDIN_FILENO && isTerminal(terminalKind)) {
        return readWhilePlayingOnATerminal(buffer, size);
    }
    return retried(fd, POLLIN, [&] { return ::read(fd, buffer, size); });
}

long writeBytes(int fd, const char* bytes, std::size_t size) {
    if (fd == STDOUT_FILENO && isTerminal(terminalKind)) {
        return writeToTerminal({bytes, size});
    }
    return writeOnce(fd, bytes, size);
}

StandardStreams openStandardStreams() {
    returnFreedLargeBlocks();
    StandardDescriptorStreams& streams = standardDescriptorStreams();
    const Screen screen = screenBehindStandardOutput();
    if (isTerminal(screen.kind)) {
        inputIsTheTerminal = isSameTerminal(STDIN_FILENO, STDOUT_FILENO);
        noteSignals(screen.kind);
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

// --- The date ---------------------------------------------------------------

std::optional<Date> today() {
    // localtime_r need not read TZ again by itself.
    tzset();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) {
        return std::nullopt;
    }
    return calendarDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

} // namespace pendu::platform
