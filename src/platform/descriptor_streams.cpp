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

namespace {

// Reads into the memory given until it is full or the file ends: how many
// bytes it read, or -1 with errno set.
long fill(int fd, char* into, std::size_t size) {
    std::size_t filled = 0;
    while (filled < size) {
        const long got = readBytes(fd, into + filled, size - filled);
        if (got < 0) {
            return -1;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    return static_cast<long>(filled);
}

// Bytes past those a file was expected to have (a pipe, a file that grew)
// go into blocks of their own, each twice the one before up to this size,
// and are joined once all are there: a buffer that doubled would hold an
// old and a new copy of them at once. A block's memory is touched only as
// it is read into.
constexpr std::size_t firstBlockSize = std::size_t{1} << 20;
constexpr std::size_t largestBlockSize = std::size_t{32} << 20;

// A file's memory in whole large pages once it is long enough for a word
// list of it to have room for the memory of its last one.
std::size_t inLargePagesIfLong(std::size_t size) {
    return size >= std::size_t{8} << 20 ? inLargePages(size) : size;
}

} // namespace

FileBytes readToEnd(int fd, std::size_t expectedSize) {
    if (expectedSize > largestFile) {
        throw std::bad_alloc();
    }
    // The whole file as expected and one byte more, so that its end is
    // seen without reading into more memory.
    const std::size_t room = std::max<std::size_t>(expectedSize + 1, 1 << 16);
    Bytes bytes;
    bytes.reserve(inLargePagesIfLong(room));
    bytes.resize(room);
    const long first = fill(fd, bytes.data(), room);
    if (first < 0) {
        return {{}, errno};
    }
    std::size_t total = static_cast<std::size_t>(first);
    std::vector<Bytes> blocks;
    if (total == room) {
        for (std::size_t size = firstBlockSize;; size = std::min(2 * size, largestBlockSize)) {
            // No more than one byte past the longest file is ever read.
            if (total > largestFile) {
                throw std::bad_alloc();
            }
            size = std::min(size, largestFile + 1 - total);
            Bytes& block = blocks.emplace_back(size);
            const long got = fill(fd, block.data(), size);
            if (got < 0) {
                return {{}, errno};
            }
            block.resize(static_cast<std::size_t>(got));
            total += block.size();
            if (block.size() < size) {
                break;
            }
        }
        if (total > largestFile) {
            throw std::bad_alloc();
        }
    }
    // Room for one byte more, which a word list takes for a last line end.
    bytes.resize(std::min(total, room));
    bytes.reserve(inLargePagesIfLong(total + 1));
    for (Bytes& block : blocks) {
        bytes.insert(bytes.end(), block.begin(), block.end());
        Bytes().swap(block);
    }
    return {std::move(bytes), 0};
}

StandardDescriptorStreams& standardDescriptorStreams() {
    static StandardDescriptorStreams streams;
    return streams;
}

} // namespace pendu::platform
