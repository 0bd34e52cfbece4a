#include "console/console.h"

#include "console/platform.h"

#include <istream>
#include <ostream>
#include <streambuf>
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
    return platform::ansiReset;
}

// Home, erase the screen, then erase the scrollback, so that the secret
// word cannot be scrolled back to once the screen has been cleared.
constexpr std::string_view ansiClear = "\x1b[H\x1b[2J\x1b[3J";

constexpr int endOfInput = std::char_traits<char>::eof();

// A multiple of the gathering buffer's size.
constexpr std::size_t tokenBlockSize = std::size_t{1} << 20;

} // namespace

Console::Console(std::istream& in, std::ostream& out, ScreenKind screen, void* nativeHandle)
    : in_(in), out_(out), screen_(screen), nativeHandle_(nativeHandle) {}

void Console::clearScreen() {
    switch (screen_) {
    case ScreenKind::Plain: return;
    case ScreenKind::Ansi: emit(ansiClear); break;
    case ScreenKind::WindowsConsole:
        // The command processor writes to the console directly: whatever
        // is still buffered here must reach the console before it clears.
        out_.flush();
        platform::runClearCommand();
        break;
    }
    lineOpen_ = false;
}

void Console::setColour(TextColour colour) {
    switch (screen_) {
    case ScreenKind::Plain: return;
    case ScreenKind::Ansi: emit(ansiColour(colour)); return;
    case ScreenKind::WindowsConsole:
        // The attribute applies to what reaches the console after the call.
        out_.flush();
        platform::setNativeColour(nativeHandle_, colour);
        return;
    }
}

void Console::write(std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    emit(bytes);
    lineOpen_ = true;
}

void Console::emit(std::string_view bytes) {
    // Straight to the buffer: the stream's own checks cost more than the
    // copy for the short pieces a screen is made of.
    if (std::streambuf* sink = out_.rdbuf(); sink != nullptr) {
        sink->sputn(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

void Console::endLine() {
    out_.put('\n');
    out_.flush();
    lineOpen_ = false;
}

std::optional<std::string> Console::readToken() {
    std::streambuf* source = in_.rdbuf();
    if (source == nullptr) {
        out_.flush();
        return std::nullopt;
    }

    int next = peek(*source);
    while (next != endOfInput && isTokenSpace(static_cast<char>(next))) {
        source->sbumpc();
        next = peek(*source);
    }
    if (next == endOfInput) {
        return std::nullopt;
    }

    // Bytes are gathered in a small buffer, then in the token itself up to
    // a block's size, then in blocks that are joined once the length is
    // known: a very long token peaks at little more than its own size,
    // where a doubling string would hold an old and a new copy at once.
    char buffer[4096];
    std::size_t filled = 0;
    std::string token;
    std::vector<std::string> blocks;
    while (next != endOfInput && !isTokenSpace(static_cast<char>(next))) {
        if (filled == sizeof buffer) {
            if (blocks.empty() && token.size() < tokenBlockSize) {
                token.append(buffer, filled);
            } else {
                if (blocks.empty() || blocks.back().size() == tokenBlockSize) {
                    blocks.emplace_back().reserve(tokenBlockSize);
                }
                blocks.back().append(buffer, filled);
            }
            filled = 0;
        }
        buffer[filled++] = static_cast<char>(next);
        source->sbumpc();
        next = peek(*source);
    }
    if (!blocks.empty()) {
        std::size_t length = token.size() + filled;
        for (const std::string& block : blocks) {
            length += block.size();
        }
        token.reserve(length);
        for (std::string& block : blocks) {
            token.append(block);
            std::string().swap(block); // gives its memory back at once
        }
    }
    token.append(buffer, filled);
    return token;
}

bool Console::readChar() {
    std::streambuf* source = in_.rdbuf();
    if (source == nullptr) {
        out_.flush();
        return false;
    }
    if (peek(*source) == endOfInput) {
        return false;
    }
    source->sbumpc();
    return true;
}

int Console::peek(std::streambuf& source) {
    // Only when nothing typed is left does the read wait: that is when the
    // open prompt must be on the screen. Flushing only then spares a write
    // per prompt when the input is already there, as from a script.
    if (source.in_avail() <= 0) {
        out_.flush();
    }
    return source.sgetc();
}

void Console::finish() {
    if (lineOpen_) {
        out_.put('\n');
        lineOpen_ = false;
    }
    if (screen_ == ScreenKind::Ansi) {
        emit(platform::ansiReset);
    }
    out_.flush();
}

} // namespace pendu
