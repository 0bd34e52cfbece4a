#include "platform/descriptor_streams.h"

#include "platform/platform.h"

#include <cerrno>
#include <utility>

namespace pendu::platform {

DescriptorInput::int_type DescriptorInput::underflow() {
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    if (ended_) {
        return traits_type::eof();
    }
    const long got = readBytes(fd_, buffer_, sizeof buffer_);
    if (got <= 0) {
        if (got < 0) {
            failures_.note(FirstFailure::Stream::Input, errno);
        }
        ended_ = true;
        return traits_type::eof();
    }
    setg(buffer_, buffer_, buffer_ + got);
    return traits_type::to_int_type(*gptr());
}

DescriptorOutput::DescriptorOutput(int fd, FirstFailure& failures) : fd_(fd), failures_(failures) {
    setp(buffer_, buffer_ + sizeof buffer_);
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
    sync();
    if (c != traits_type::eof()) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize DescriptorOutput::xsputn(const char* bytes, std::streamsize count) {
    // A block larger than the buffer goes out directly, uncopied.
    if (count > epptr() - pptr()) {
        sync();
        if (count >= static_cast<std::streamsize>(sizeof buffer_)) {
            writeAll(bytes, static_cast<std::size_t>(count));
            return count;
        }
    }
    traits_type::copy(pptr(), bytes, static_cast<std::size_t>(count));
    pbump(static_cast<int>(count));
    return count;
}

int DescriptorOutput::sync() {
    writeAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(buffer_, buffer_ + sizeof buffer_);
    return failed_ ? -1 : 0;
}

void DescriptorOutput::writeAll(const char* bytes, std::size_t count) {
    while (count > 0 && !failed_) {
        const long written = writeBytes(fd_, bytes, count);
        if (written <= 0) {
            failed_ = true;
            // A write that takes nothing without saying why is still a
            // failure to write.
            failures_.note(FirstFailure::Stream::Output, written < 0 ? errno : EIO);
            return;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

FileBytes readToEnd(int fd, std::size_t expectedSize) {
    std::string bytes;
    // One byte more than expected, so that the end is seen without growing.
    bytes.resize(expectedSize + 1 < (1 << 16) ? 1 << 16 : expectedSize + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            bytes.resize(bytes.size() * 2);
        }
        const long got = readBytes(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            return {{}, errno};
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return {std::move(bytes), 0};
}

StandardDescriptorStreams& standardDescriptorStreams() {
    static StandardDescriptorStreams streams;
    return streams;
}

} // namespace pendu::platform
