#pragma once

#include "platform/platform.h"

#include <istream>
#include <ostream>
#include <streambuf>

// Stream buffers over the process's descriptors, read and written with the
// system's own calls: unlike the C++ library's file buffers they never
// throw, whatever the descriptor is (closed, a directory, a full disk).
namespace pendu::platform {

// The first failure among the streams that share it, the one to report:
// a failed read ends the game, so later failures are only its echoes.
class FirstFailure {
  public:
    enum class Stream { None, Input, Output };

    void note(Stream stream, int error) {
        if (stream_ == Stream::None) {
            stream_ = stream;
            error_ = error;
        }
    }
    Stream stream() const { return stream_; }
    int error() const { return error_; }

  private:
    Stream stream_ = Stream::None;
    int error_ = 0;
};

// Reads a descriptor in large blocks. A read error ends the input as its
// end does, since nothing more will come from it, and is noted in the
// failures given; once found, the end stays: a terminal would otherwise
// wait again for a player who has said it is over.
class DescriptorInput final : public std::streambuf {
  public:
    DescriptorInput(int fd, FirstFailure& failures) : fd_(fd), failures_(failures) {}
    DescriptorInput(const DescriptorInput&) = delete;
    DescriptorInput& operator=(const DescriptorInput&) = delete;

  protected:
    int_type underflow() override;

  private:
    int fd_;
    FirstFailure& failures_;
    bool ended_ = false;
    char buffer_[1 << 16]{};
};

// Buffers output until flushed, then writes it with as few calls as the
// descriptor allows. Once a write fails, a reader gone away (EPIPE) as
// well, later text is dropped, the failure is noted to be reported at the
// end, and every flush fails: the stream is bad from then on.
class DescriptorOutput final : public std::streambuf {
  public:
    DescriptorOutput(int fd, FirstFailure& failures);
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int sync() override;

  private:
    void writeAll(const char* bytes, std::size_t count);

    int fd_;
    FirstFailure& failures_;
    bool failed_ = false;
    char buffer_[1 << 16]{};
};

// The rest of an open file, read with readBytes in as few calls as its
// expected size allows (0 if not known: a pipe grows as it comes). Throws
// std::bad_alloc when it does not fit in memory or is longer than
// largestFile, having read no more than that.
FileBytes readToEnd(int fd, std::size_t expectedSize);

// Standard input and output over their descriptors, made on first use and
// kept to the end of the process: the streams outlive every Console.
struct StandardDescriptorStreams {
    FirstFailure failures; // first: both buffers hold on to it
    DescriptorInput input{0, failures};
    DescriptorOutput output{1, failures};
    std::istream in{&input};
    std::ostream out{&output};
};
StandardDescriptorStreams& standardDescriptorStreams();

} // namespace pendu::platform
