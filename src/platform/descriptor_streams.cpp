#include "platform/descriptor_streams.h"

#include "platform/platform.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <string>
#include <utility>
#include <vector>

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
    return 0;
}

void DescriptorOutput::writeAll(const char* bytes, std::size_t count) {
    while (count > 0 && !failed_) {
        const long written = writeBytes(fd_, bytes, count);
        if (written <= 0) {
            failed_ = true;
            // A write that takes nothing without saying why is still a
            // failure to write.
            const int reason = written < 0 ? errno : EIO;
            if (reason != EPIPE) {
                failures_.note(FirstFailure::Stream::Output, reason);
            }
            return;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

namespace {

// Past the size a file was expected to have (a pipe, a file that grew), its
// bytes are read in blocks of this size, joined once all are there: a
// string that doubled would hold an old and a new copy of them at once.
constexpr std::size_t blockSize = std::size_t{4} << 20;

// A block of that size, or of the size given, to be filled.
std::string& newBlock(std::vector<std::string>& blocks, std::size_t size) {
    std::string& block = blocks.emplace_back();
    block.reserve(size);
    preferLargePages(block.data(), size);
    block.resize(size);
    return block;
}

// The blocks' bytes in one string, each block given back as it is copied,
// with room left for one byte more.
std::string joined(std::vector<std::string>& blocks, std::size_t total) {
    if (blocks.size() == 1) {
        return std::move(blocks.front());
    }
    std::string bytes;
    bytes.reserve(total + 1);
    for (std::string& block : blocks) {
        bytes.append(block);
        std::string().swap(block);
    }
    return bytes;
}

} // namespace

FileBytes readToEnd(int fd, std::size_t expectedSize) {
    if (expectedSize > largestFile) {
        throw std::bad_alloc();
    }
    std::vector<std::string> blocks;
    // The first block holds the whole file and one byte more, so that its
    // end is seen without a second block.
    std::size_t size = std::max<std::size_t>(expectedSize + 1, 1 << 16);
    std::size_t total = 0;
    for (;;) {
        std::string& block = newBlock(blocks, size);
        std::size_t filled = 0;
        while (filled < block.size()) {
            const long got = readBytes(fd, block.data() + filled, block.size() - filled);
            if (got < 0) {
                return {{}, errno};
            }
            if (got == 0) {
                block.resize(filled);
                return {joined(blocks, total + filled), 0};
            }
            filled += static_cast<std::size_t>(got);
            if (total + filled > largestFile) {
                throw std::bad_alloc();
            }
        }
        total += filled;
        size = blockSize;
    }
}

StandardDescriptorStreams& standardDescriptorStreams() {
    static StandardDescriptorStreams streams;
    return streams;
}

} // namespace pendu::platform
