#pragma once

// Streams over memory for the benchmarks: input that can be rewound to the
// start at no cost, and output that is dropped.
#include "console/console.h"

#include <istream>
#include <ostream>
#include <streambuf>
#include <string>

namespace pendu::bench {

class RewindableInput : public std::streambuf {
  public:
    explicit RewindableInput(std::string bytes) : bytes_(std::move(bytes)) { rewind(); }
    void rewind() { setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size()); }
    std::size_t size() const { return bytes_.size(); }

  private:
    std::string bytes_;
};

class DiscardedOutput : public std::streambuf {
  protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// A console that plays the given input and writes nowhere.
struct MemoryConsole {
    explicit MemoryConsole(std::string bytes) : input(std::move(bytes)) {}
    RewindableInput input;
    DiscardedOutput output;
    std::istream in{&input};
    std::ostream out{&output};
    Console console{in, out, ScreenKind::Plain};
};

} // namespace pendu::bench
