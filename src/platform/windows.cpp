// Windows: the console driven through its API, plain text when redirected.
#include "platform/descriptor_streams.h"
#include "platform/platform.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <vector>
#include <windows.h>

namespace pendu::platform {
namespace {

// The console's text attribute and the command processor's "cls".
class WindowsConsole final : public NativeConsole {
  public:
    explicit WindowsConsole(HANDLE output) : output_(output) {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        if (GetConsoleScreenBufferInfo(output_, &info) != 0) {
            attributeAtStart_ = info.wAttributes;
        }
    }

    void setColour(TextColour colour) override {
        SetConsoleTextAttribute(output_, static_cast<WORD>(colour));
    }

    void clear() override {
        // The result does not matter: an uncleared screen still plays.
        static_cast<void>(std::system("cls"));
    }

    void restoreColours() override { SetConsoleTextAttribute(output_, attributeAtStart_); }

  private:
    HANDLE output_;
    // Light grey on black, the console's own default, if it cannot say.
    WORD attributeAtStart_ = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
};

Screen screenBehindStandardOutput() {
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    // Redirected to a file or a pipe, the console calls would fail and "cls"
    // would leave a form feed in the transcript: plain text is what fits.
    if (output == INVALID_HANDLE_VALUE || output == nullptr || GetConsoleMode(output, &mode) == 0) {
        return {ScreenKind::Plain, nullptr, nullptr};
    }
    // Made before the game sets its first colour, so it keeps the console's.
    static WindowsConsole console(output);
    return {ScreenKind::WindowsConsole, &console, nullptr};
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
int openAboveStandardDescriptors(const char* path) {
    // Bytes as they are: in text mode the C runtime would turn CR LF into
    // LF and stop at a Ctrl-Z.
    int fd = _open(path, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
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

bool isFolder(const char* path) {
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace

// The C runtime's descriptors are in text mode: a CR LF typed or piped in
// arrives as one LF, and each LF written goes out as CR LF.
long readBytes(int fd, char* buffer, std::size_t size) {
    return _read(fd, buffer, chunk(size));
}

long writeBytes(int fd, const char* bytes, std::size_t size) {
    return _write(fd, bytes, chunk(size));
}

// The C runtime gives large blocks back to the system by itself.
void returnFreedLargeBlocks() {}

// Large pages need a privilege a player does not have: the C runtime's
// zeroed memory.
void* allocateLargeMemory(std::size_t size) {
    if (void* memory = std::calloc(size, 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

void freeLargeMemory(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

StandardStreams openStandardStreams() {
    StandardDescriptorStreams& streams = standardDescriptorStreams();
    return {streams.in, streams.out, streams.failures, screenBehindStandardOutput()};
}

FileBytes readFile(const char* path) {
    const int fd = openAboveStandardDescriptors(path);
    if (fd < 0) {
        // The C runtime refuses to open a folder as denied access.
        return {{}, isFolder(path) ? EISDIR : errno};
    }
    const OpenDescriptor file(fd);
    const long long size = _filelengthi64(fd);
    return readToEnd(fd, size > 0 ? static_cast<std::size_t>(size) : 0);
}

} // namespace pendu::platform
