// Windows: the console driven through its API, its colours given back by a
// control handler when the process is ended from outside, plain text when
// redirected; the command line and the word list's name in UTF-16.
#include "platform/descriptor_streams.h"
#include "platform/platform.h"
#include "platform/windows_console.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <string>
#include <vector>
#include <windows.h>

namespace pendu::platform {
namespace {

// The console the control handler gives back, set on the game's thread and
// read on the handler's.
std::atomic<WindowsConsole*> restoredOnControlEvents{nullptr};

bool isSetAndNotEmpty(const char* value) {
    return value != nullptr && *value != '\0';
}

Screen screenBehindStandardOutput() {
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    // Redirected to a file or a pipe, the console calls would fail and "cls"
    // would leave a form feed in the transcript: plain text is what fits.
    if (output == INVALID_HANDLE_VALUE || output == nullptr || GetConsoleMode(output, &mode) == 0) {
        return {ScreenKind::Plain, nullptr, nullptr};
    }
    // Made before the game sets its first colour, so it keeps the console's.
    // NO_COLOR asks for none, as on a terminal.
    static WindowsConsole console(output, !isSetAndNotEmpty(std::getenv("NO_COLOR")));
    restoreOnControlEvents(&console);
    SetConsoleCtrlHandler(onControlEvent, TRUE);
    return {ScreenKind::WindowsConsole, &console, nullptr};
}

// UTF-16, as Windows names files, from UTF-8, as the game holds text.
std::wstring wide(const char* text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring converted(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, converted.data(), length);
    converted.pop_back(); // the terminating NUL
    return converted;
}

// UTF-8 from UTF-16, a lone surrogate as U+FFFD.
std::string utf8(const wchar_t* text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0) {
        return {};
    }
    std::string converted(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, converted.data(), length, nullptr, nullptr);
    converted.pop_back();
    return converted;
}

// The C runtime's calls take an unsigned count.
unsigned chunk(std::size_t size) {
    return size < INT_MAX ? static_cast<unsigned>(size) : static_cast<unsigned>(INT_MAX);
}

// --- Files: the word list of a game alone ---------------------------------

// Closes the descriptor however its reading ends.
struct OpenDescriptor {
    int fd;
    explicit OpenDescriptor(int descriptor) : fd(descriptor) {}
    OpenDescriptor(const OpenDescriptor&) = delete;
    OpenDescriptor& operator=(const OpenDescriptor&) = delete;
    ~OpenDescriptor() { _close(fd); }
};

// With a standard descriptor closed, _open would give the file its number,
// and the file would be read as the player's input or get the game's
// output: it is moved above them, the numbers taken on the way given back.
int openAboveStandardDescriptors(const wchar_t* path) {
    // Bytes as they are: in text mode the C runtime would turn CR LF into
    // LF and stop at a Ctrl-Z.
    int fd = _wopen(path, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    std::vector<int> standardNumbers;
    while (fd >= 0 && fd <= 2) {
        standardNumbers.push_back(fd);
        fd = _dup(fd);
    }
    const int error = errno;
    for (const int number : standardNumbers) {
        _close(number);
    }
    errno = error;
    return fd;
}

bool isFolder(const wchar_t* path) {
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace

WindowsConsole::WindowsConsole(HANDLE output, bool colours) : output_(output), colours_(colours) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(output_, &info) != 0) {
        attributeAtStart_ = info.wAttributes;
    }
}

void WindowsConsole::setColour(TextColour colour) {
    AcquireSRWLockExclusive(&lock_);
    if (colours_ && !restoredForGood_) {
        SetConsoleTextAttribute(output_, static_cast<WORD>(colour));
    }
    ReleaseSRWLockExclusive(&lock_);
}

void WindowsConsole::clear() {
    // The result does not matter: an uncleared screen still plays.
    static_cast<void>(std::system("cls"));
}

void WindowsConsole::restoreColours() {
    AcquireSRWLockExclusive(&lock_);
    SetConsoleTextAttribute(output_, attributeAtStart_);
    ReleaseSRWLockExclusive(&lock_);
}

void WindowsConsole::restoreColoursForGood() {
    AcquireSRWLockExclusive(&lock_);
    SetConsoleTextAttribute(output_, attributeAtStart_);
    restoredForGood_ = true;
    ReleaseSRWLockExclusive(&lock_);
}

void restoreOnControlEvents(WindowsConsole* console) {
    restoredOnControlEvents.store(console);
}

BOOL WINAPI onControlEvent(DWORD) {
    if (WindowsConsole* console = restoredOnControlEvents.load(); console != nullptr) {
        console->restoreColoursForGood();
    }
    return FALSE;
}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    // main's own arguments are in the ANSI code page, which cannot hold
    // every name a player may give (słowa.txt): the UTF-16 command line can.
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr) {
        return {argv, argv + argc};
    }
    std::vector<std::string> converted;
    converted.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        converted.push_back(utf8(arguments[index]));
    }
    LocalFree(arguments);
    return converted;
}

// The C runtime's descriptors are in text mode: a CR LF typed or piped in
// arrives as one LF, and each LF written goes out as CR LF.
long readBytes(int fd, char* buffer, std::size_t size) {
    return _read(fd, buffer, chunk(size));
}

long writeBytes(int fd, const char* bytes, std::size_t size) {
    const int written = _write(fd, bytes, chunk(size));
    if (written < 0) {
        // The C runtime says EINVAL of a pipe whose reader has gone.
        const DWORD reason = GetLastError();
        if (reason == ERROR_NO_DATA || reason == ERROR_BROKEN_PIPE ||
            reason == ERROR_PIPE_NOT_CONNECTED) {
            errno = EPIPE;
        }
    }
    return written;
}

StandardStreams openStandardStreams() {
    StandardDescriptorStreams& streams = standardDescriptorStreams();
    return {streams.in, streams.out, streams.failures, screenBehindStandardOutput()};
}

FileBytes readFile(const char* path) {
    const std::wstring name = wide(path);
    const int fd = openAboveStandardDescriptors(name.c_str());
    if (fd < 0) {
        // The C runtime refuses to open a folder as denied access.
        return {{}, isFolder(name.c_str()) ? EISDIR : errno};
    }
    const OpenDescriptor file(fd);
    const long long size = _filelengthi64(fd);
    return readToEnd(fd, size > 0 ? static_cast<std::size_t>(size) : 0);
}

// The C runtime's local time, not the system's alone: it takes TZ where it
// is set (TZ=CET-1, say), as a player or a test may set it, and the time
// zone of Windows otherwise.
std::optional<Date> today() {
    _tzset();
    const __time64_t now = _time64(nullptr);
    std::tm local{};
    if (now == -1 || _localtime64_s(&local, &now) != 0) {
        return std::nullopt;
    }
    return calendarDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

} // namespace pendu::platform
