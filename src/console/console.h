#pragma once

#include "console/screen.h"
#include "console/text_colour.h"

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace pendu {

// The game's only way to the screen and the keyboard. It reads and writes
// byte streams, so a whole game can be played in memory. It holds on to
// the streams and to the screen's native console without owning them:
// they must outlive it.
class Console {
  public:
    Console(std::istream& in, std::ostream& out, Screen screen);
    Console(std::istream& in, std::ostream& out, ScreenKind kind)
        : Console(in, out, Screen{kind, nullptr, nullptr}) {}
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Takes the screen for the game: on an escape-sequence terminal, its
    // alternate screen, so that what the player had on the terminal, and
    // its history, are there as before once the game is over.
    void start();

    void clearScreen();
    void setColour(TextColour colour);
    void write(std::string_view bytes);
    // Writes back bytes the player typed. A terminal would obey the control
    // characters among them (a title set, a colour, the cursor moved): there
    // C0 and DEL are shown in caret notation, as ^[ for ESC, and the C1
    // controls of UTF-8 (C2 80 to C2 9F) by their code point, as <U+009B>.
    // A file or a pipe gets them as they are, and so does the Windows
    // console, which shows them itself.
    void writeTyped(std::string_view bytes);
    void endLine();

    // The longest token read, 256 MiB: a longer word is refused as one too
    // long for the memory available (std::bad_alloc), long before it could
    // exhaust it, where a word of 100 MB still plays.
    static constexpr std::size_t maxTokenSize = std::size_t{1} << 28;

    // Next whitespace-delimited token; nothing once input has ended, or
    // once the output stream has gone bad, since no answer could be seen.
    // Throws std::bad_alloc past maxTokenSize bytes.
    std::optional<std::string> readToken();
    // Drops what is left of the line being read, its line end included,
    // waiting for that line end if need be; false once input has ended or
    // the output has gone bad, as for readToken.
    bool dropLine();

    // Leaves the terminal as a shell expects it: the open line closed, the
    // colours it had before, and on an escape-sequence terminal the
    // player's own screen back.
    void finish();

  private:
    // The one way into the output buffer; bytes go as they are.
    void put(std::string_view bytes);
    void flush();
    // The next byte, waiting for it if need be; end of input as EOF.
    int peek(std::streambuf& source);
    // Takes whitespace up to the next token; returns its first byte or EOF.
    int skipBlanks(std::streambuf& source);
    std::string gatherToken(std::streambuf& source, int first);

    std::istream& in_;
    std::ostream& out_;
    Screen screen_;
    bool lineOpen_ = false;
};

// True for exactly the six bytes that separate tokens.
constexpr bool isTokenSpace(char byte) {
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

} // namespace pendu
