#pragma once

#include <istream>
#include <ostream>
#include <streambuf>

// Stream buffers over the process's descriptors, read and written with the
// system's own calls: unlike the C++ library's file buffers they never
// throw, whatever the descriptor is (closed, a directory, a full disk).
namespace pendu::platform {

// Reads a descriptor in large blocks. A read error counts as the end of
// input, since nothing more will come from it.
class DescriptorInput : public std::streambuf {
  public:
    explicit DescriptorInput(int fd) : fd_(fd) {}
    DescriptorInput(const DescriptorInput&) = delete;
    DescriptorInput& operator=(const DescriptorInput&) = delete;

  protected:
    int_type underflow() override;

  private:
    int fd_;
    char buffer_[1 << 16]{};
};

// Buffers output until flushed, then writes it with as few calls as the
// descriptor allows. Once a write fails, later text is dropped.
class DescriptorOutput : public std::streambuf {
  public:
    explicit DescriptorOutput(int fd);
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int sync() override;

  private:
    void writeAll(const char* bytes, std::size_t count);

    int fd_;
    bool failed_ = false;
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
