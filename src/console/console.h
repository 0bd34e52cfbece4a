#pragma once

#include "console/text_colour.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace pendu {

// How clears and colours reach the player's screen.
enum class ScreenKind {
    Plain,          // a file or a pipe: texts and line ends only
    Ansi,           // a terminal that understands escape sequences
    WindowsConsole, // the Windows console API and the "cls" command
};

// The game's only way to the screen and the keyboard. It reads and writes
// byte streams, so a whole game can be played in memory.
class Console {
  public:
    Console(std::istream& in, std::ostream& out, ScreenKind screen, void* nativeHandle = nullptr);

    void clearScreen();
    void setColour(TextColour colour);
    void write(std::string_view bytes);
    void endLine();

    // Next whitespace-delimited token; nothing once input has ended.
    std::optional<std::string> readToken();
    // Takes one character; false once input has ended.
    bool readChar();

    // Leaves the terminal as a shell expects it: the open line closed and,
    // on an escape-sequence terminal, the default colours back.
    void finish();

  private:
    // Writes bytes as they are, leaving the line state to the caller.
    void emit(std::string_view bytes);
    int peek(std::streambuf& source);

    std::istream& in_;
    std::ostream& out_;
    ScreenKind screen_;
    void* nativeHandle_;
    bool lineOpen_ = false;
};

// True for exactly the six bytes that separate tokens.
constexpr bool isTokenSpace(char byte) {
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

} // namespace pendu
