#pragma once

#include <istream>
#include <ostream>
#include <streambuf>

// Stream buffers over the process's descriptors, read and written with the
// system's own calls: unlike the C++ library's file buffers they never
// throw, whatever the descriptor is (closed, a directory, a full disk).
namespace pendu::platform {

// Reads a descriptor in large blocks. A read error counts as the end of
// input, since nothing more will come from it; once found, the end stays:
// a terminal would otherwise wait again for a player who has said it is
// over.
class DescriptorInput : public std::streambuf {
  public:
    explicit DescriptorInput(int fd) : fd_(fd) {}
    DescriptorInput(const DescriptorInput&) = delete;
    DescriptorInput& operator=(const DescriptorInput&) = delete;

  protected:
    int_type underflow() override;

  private:
    int fd_;
    bool ended_ = false;
    char buffer_[1 << 16]{};
};

// Buffers output until flushed, then writes it with as few calls as the
// descriptor allows. Once a write fails, later text is dropped, and the
// failure is kept to be reported at the end.
class DescriptorOutput : public std::streambuf {
  public:
    explicit DescriptorOutput(int fd);
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

    // The errno of the write that failed, or 0. A reader that went away
    // (EPIPE) is not a failure to report: the game is simply not watched.
    int error() const { return error_; }

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int sync() override;

  private:
    void writeAll(const char* bytes, std::size_t count);

    int fd_;
    bool failed_ = false;
    int error_ = 0;
    char buffer_[1 << 16]{};
};

// Standard input and output over their descriptors, made on first use.
struct StandardDescriptorStreams {
    DescriptorInput input{0};
    DescriptorOutput output{1};
    std::istream in{&input};
    std::ostream out{&output};
};
StandardDescriptorStreams& standardDescriptorStreams();

} // namespace pendu::platform
