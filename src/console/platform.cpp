// Everything that differs between Windows and POSIX systems lives here.
#include "console/platform.h"

#include <cerrno>
#include <istream>
#include <ostream>
#include <streambuf>

#ifdef _WIN32
#include <cstdlib>
#include <io.h>
#include <windows.h>
#else
#include <csignal>
#include <unistd.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace pendu::platform {
namespace {

#ifdef _WIN32
// The C runtime's descriptors are in text mode: a CR LF typed or piped in
// arrives as one LF, and each LF written goes out as CR LF.
int readBytes(int fd, char* buffer, unsigned size) {
    return _read(fd, buffer, size);
}
int writeBytes(int fd, const char* bytes, unsigned size) {
    return _write(fd, bytes, size);
}
#else
ssize_t readBytes(int fd, char* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}
ssize_t writeBytes(int fd, const char* bytes, std::size_t size) {
    return ::write(fd, bytes, size);
}
#endif

// Reads a descriptor in large blocks. A read error counts as the end of
// input, since nothing more will come from it.
class DescriptorInput : public std::streambuf {
  public:
    explicit DescriptorInput(int fd) : fd_(fd) {}

  protected:
    int_type underflow() override {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        for (;;) {
            const auto got = readBytes(fd_, buffer_, sizeof buffer_);
            if (got > 0) {
                setg(buffer_, buffer_, buffer_ + got);
                return traits_type::to_int_type(*gptr());
            }
            if (got < 0 && errno == EINTR) {
                continue;
            }
            return traits_type::eof();
        }
    }

  private:
    int fd_;
    char buffer_[1 << 16]{};
};

// Buffers output until flushed, then writes it with as few calls as the
// descriptor allows. Once a write fails, later text is dropped.
class DescriptorOutput : public std::streambuf {
  public:
    explicit DescriptorOutput(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }

  protected:
    int_type overflow(int_type c) override {
        sync();
        if (c != traits_type::eof()) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        // A block larger than the buffer goes out directly, uncopied.
        if (count > epptr() - pptr()) {
            sync();
            if (count >= static_cast<std::streamsize>(sizeof buffer_)) {
                writeAll(bytes, static_cast<std::size_t>(count));
                return count;
            }
        }
        std::char_traits<char>::copy(pptr(), bytes, static_cast<std::size_t>(count));
        pbump(static_cast<int>(count));
        return count;
    }

    int sync() override {
        writeAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        setp(buffer_, buffer_ + sizeof buffer_);
        return 0;
    }

  private:
    void writeAll(const char* bytes, std::size_t count) {
        while (count > 0 && !failed_) {
            const unsigned chunk = count < (1U << 30) ? static_cast<unsigned>(count) : (1U << 30);
            const auto written = writeBytes(fd_, bytes, chunk);
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                failed_ = true;
                return;
            }
            bytes += written;
            count -= static_cast<std::size_t>(written);
        }
    }

    int fd_;
    bool failed_ = false;
    char buffer_[1 << 16]{};
};

#ifndef _WIN32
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
#endif

ScreenKind screenBehindStandardOutput(void*& nativeHandle) {
    nativeHandle = nullptr;
#ifdef _WIN32
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    // Redirected to a file or a pipe, the console calls would fail and "cls"
    // would leave a form feed in the transcript: plain text is what fits.
    if (output == INVALID_HANDLE_VALUE || output == nullptr || GetConsoleMode(output, &mode) == 0) {
        return ScreenKind::Plain;
    }
    nativeHandle = output;
    return ScreenKind::WindowsConsole;
#else
    if (isatty(STDOUT_FILENO) == 0) {
        return ScreenKind::Plain;
    }
    restoreColoursOnInterrupt();
    return ScreenKind::Ansi;
#endif
}

} // namespace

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
    static DescriptorInput inputBuffer(0);
    static DescriptorOutput outputBuffer(1);
    static std::istream in(&inputBuffer);
    static std::ostream out(&outputBuffer);
    void* nativeHandle = nullptr;
    const ScreenKind kind = screenBehindStandardOutput(nativeHandle);
    return {in, out, kind, nativeHandle};
}

#ifdef _WIN32
void setNativeColour(void* nativeHandle, TextColour colour) {
    SetConsoleTextAttribute(static_cast<HANDLE>(nativeHandle), static_cast<WORD>(colour));
}

void runClearCommand() {
    // The result does not matter: an uncleared screen still plays.
    static_cast<void>(std::system("cls"));
}
#else
// Never chosen on these systems: clears and colours go in-band.
void setNativeColour(void* /*nativeHandle*/, TextColour /*colour*/) {}
void runClearCommand() {}
#endif

} // namespace pendu::platform
