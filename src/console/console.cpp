#include "console/console.h"

#include "console/terminal_sequences.h"

#include <istream>
#include <new>
#include <ostream>
#include <streambuf>
#include <utility>
#include <vector>

namespace pendu {
namespace {

// Bright foreground on a black background, whatever was set before.
std::string_view ansiColour(TextColour colour) {
    switch (colour) {
    case TextColour::LightGreen: return "\x1b[0;92;40m";
    case TextColour::LightCyan: return "\x1b[0;96;40m";
    case TextColour::LightRed: return "\x1b[0;91;40m";
    case TextColour::LightMagenta: return "\x1b[0;95;40m";
    case TextColour::Yellow: return "\x1b[0;93;40m";
    }
    return {};
}

// A terminal whose height is not known is taken to have this many lines.
constexpr int defaultRows = 24;

constexpr int endOfInput = std::char_traits<char>::eof();

// The bytes a terminal acts on rather than shows: C0 and DEL.
constexpr bool isControlByte(char byte) {
    return static_cast<unsigned char>(byte) < 0x20 || byte == '\x7f';
}
// Caret notation names each by the byte 0x40 away: ^@ to ^_, and ^? for DEL.
static_assert(('\x7f' ^ 0x40) == '?' && ('\0' ^ 0x40) == '@' && ('\x1f' ^ 0x40) == '_');

// A C1 control in UTF-8, C2 80 to C2 9F, which a UTF-8 terminal obeys as
// it does the escape sequence it stands for (9B is ESC [): true if one
// starts at the byte given.
bool startsC1Control(std::string_view bytes, std::size_t at) {
    return bytes[at] == '\xc2' && at + 1 < bytes.size() &&
           static_cast<unsigned char>(bytes[at + 1]) >= 0x80 &&
           static_cast<unsigned char>(bytes[at + 1]) <= 0x9f;
}

// Bytes are gathered in a small buffer on the stack, then handed on in
// pieces of its size.
constexpr std::size_t gatherBufferSize = 4096;

// A token's bytes, from the gathering buffer. Up to one block they grow
// the token itself; past it they go into blocks of their own, joined once
// the length is known: a very long token peaks at little more than its own
// size, where a doubling string would hold an old and a new copy at once.
// None grows past the longest token read.
class TokenBlocks {
  public:
    static constexpr std::size_t blockSize = std::size_t{1} << 20;
    // Each block must fill exactly, piece by piece: a piece that overshot
    // would grow its block by doubling, and the bound above would be lost.
    static_assert(blockSize % gatherBufferSize == 0);

    void append(const char* bytes, std::size_t count) {
        grow(count);
        if (blocks_.empty() && head_.size() < blockSize) {
            head_.append(bytes, count);
            return;
        }
        if (blocks_.empty() || blocks_.back().size() == blockSize) {
            blocks_.emplace_back().reserve(blockSize);
        }
        blocks_.back().append(bytes, count);
    }

    std::string join(const char* last, std::size_t count) {
        grow(count);
        if (!blocks_.empty()) {
            std::size_t length = head_.size() + count;
            for (const std::string& block : blocks_) {
                length += block.size();
            }
            head_.reserve(length);
            for (std::string& block : blocks_) {
                head_.append(block);
                std::string().swap(block); // gives its memory back at once
            }
        }
        head_.append(last, count);
        return std::move(head_);
    }

  private:
    void grow(std::size_t count) {
        size_ += count;
        if (size_ > Console::maxTokenSize) {
            throw std::bad_alloc();
        }
    }

    std::string head_;
    std::vector<std::string> blocks_;
    std::size_t size_ = 0;
};

} // namespace

Console::Console(std::istream& in, std::ostream& out, Screen screen)
    : in_(in), out_(out), screen_(screen) {}

void Console::start() {
    put(sequences::takeScreen(screen_.kind));
}

void Console::clearScreen() {
    switch (screen_.kind) {
    case ScreenKind::Plain: return;
    case ScreenKind::Ansi:
    case ScreenKind::AnsiNoColour: put(sequences::clear); break;
    case ScreenKind::Dumb: {
        // Without escape sequences the only way to take the word out of
        // sight is to scroll it away: a screenful of line ends.
        const int known = screen_.rows != nullptr ? screen_.rows() : 0;
        const int rows = known > 0 ? known : defaultRows;
        for (int row = 0; row < rows; ++row) {
            put("\n");
        }
        break;
    }
    case ScreenKind::WindowsConsole:
        // The command processor writes to the console directly: whatever
        // is still buffered here must reach the console before it clears.
        flush();
        screen_.native->clear();
        break;
    }
    lineOpen_ = false;
}

void Console::setColour(TextColour colour) {
    switch (screen_.kind) {
    case ScreenKind::Plain:
    case ScreenKind::AnsiNoColour:
    case ScreenKind::Dumb: return;
    case ScreenKind::Ansi: put(ansiColour(colour)); return;
    case ScreenKind::WindowsConsole:
        // The attribute applies to what reaches the console after the call.
        flush();
        screen_.native->setColour(colour);
        return;
    }
}

void Console::write(std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    put(bytes);
    lineOpen_ = true;
}

void Console::writeTyped(std::string_view bytes) {
    switch (screen_.kind) {
    case ScreenKind::Plain:
    case ScreenKind::WindowsConsole: write(bytes); return;
    case ScreenKind::Ansi:
    case ScreenKind::AnsiNoColour:
    case ScreenKind::Dumb: break;
    }
    std::size_t shown = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (isControlByte(bytes[at])) {
            write(bytes.substr(shown, at - shown));
            const char caret[] = {'^', static_cast<char>(bytes[at] ^ 0x40)};
            write({caret, sizeof caret});
            shown = at + 1;
        } else if (startsC1Control(bytes, at)) {
            // Named by its code point, as less shows what it cannot.
            write(bytes.substr(shown, at - shown));
            constexpr char digits[] = "0123456789ABCDEF";
            const auto code = static_cast<unsigned char>(bytes[at + 1]);
            const char name[] = {'<', 'U', '+', '0', '0', digits[code >> 4], digits[code & 0xf],
                                 '>'};
            write({name, sizeof name});
            shown = at + 2;
            ++at;
        }
    }
    write(bytes.substr(shown));
}

void Console::endLine() {
    put("\n");
    flush();
    lineOpen_ = false;
}

void Console::finish() {
    if (lineOpen_) {
        put("\n");
        lineOpen_ = false;
    }
    if (screen_.kind == ScreenKind::WindowsConsole) {
        flush();
        screen_.native->restoreColours();
    }
    put(sequences::giveScreenBack(screen_.kind));
    flush();
}

void Console::put(std::string_view bytes) {
    // Straight to the buffer: the stream's own checks cost more than the
    // copy for the short pieces a screen is made of.
    if (std::streambuf* sink = out_.rdbuf(); sink != nullptr) {
        sink->sputn(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

void Console::flush() {
    out_.flush();
}

std::optional<std::string> Console::readToken() {
    std::streambuf* source = in_.rdbuf();
    if (source == nullptr) {
        flush();
        return std::nullopt;
    }
    const int first = skipBlanks(*source);
    if (first == endOfInput) {
        return std::nullopt;
    }
    return gatherToken(*source, first);
}

int Console::skipBlanks(std::streambuf& source) {
    int next = peek(source);
    while (next != endOfInput && isTokenSpace(static_cast<char>(next))) {
        source.sbumpc();
        next = peek(source);
    }
    return next;
}

std::string Console::gatherToken(std::streambuf& source, int first) {
    char buffer[gatherBufferSize];
    std::size_t filled = 0;
    TokenBlocks blocks;
    for (int next = first; next != endOfInput && !isTokenSpace(static_cast<char>(next));
         next = peek(source)) {
        if (filled == sizeof buffer) {
            blocks.append(buffer, filled);
            filled = 0;
        }
        buffer[filled++] = static_cast<char>(next);
        source.sbumpc();
    }
    return blocks.join(buffer, filled);
}

bool Console::dropLine() {
    std::streambuf* source = in_.rdbuf();
    if (source == nullptr) {
        flush();
        return false;
    }
    for (int next = peek(*source); next != endOfInput; next = peek(*source)) {
        source->sbumpc();
        if (next == '\n') {
            return true;
        }
    }
    return false;
}

int Console::peek(std::streambuf& source) {
    // Only when nothing typed is left does the read wait: that is when the
    // open prompt must be on the screen. Flushing only then spares a write
    // per prompt when the input is already there, as from a script.
    if (source.in_avail() <= 0) {
        flush();
    }
    // Once the output is lost for good, nothing more is read: no one would
    // see what the game answered, and input without end would keep it
    // playing unseen for ever.
    if (!out_.good()) {
        return endOfInput;
    }
    return source.sgetc();
}

} // namespace pendu
