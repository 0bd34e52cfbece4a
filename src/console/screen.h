#pragma once

#include "console/text_colour.h"

namespace pendu {

// How clears and colours reach the player's screen.
enum class ScreenKind {
    Plain,          // a file or a pipe: texts and line ends only
    Ansi,           // a terminal that understands escape sequences
    AnsiNoColour,   // the same, asked for no colour (NO_COLOR)
    Dumb,           // a terminal that takes no escape sequence (TERM=dumb)
    WindowsConsole, // the Windows console API and the "cls" command
};

// A console driven by calls to the system rather than by bytes in the
// output stream. The Console flushes its output before each call, so that
// a call applies to everything written after it and to nothing before.
class NativeConsole {
  public:
    NativeConsole() = default;
    NativeConsole(const NativeConsole&) = delete;
    NativeConsole& operator=(const NativeConsole&) = delete;

    virtual void setColour(TextColour colour) = 0;
    virtual void clear() = 0;
    // Gives back the colours the console had before the game set its own.
    virtual void restoreColours() = 0;

  protected:
    ~NativeConsole() = default;
};

// The screen behind an output stream: its kind and what its kind needs.
struct Screen {
    ScreenKind kind = ScreenKind::Plain;
    // A native console: what drives it.
    NativeConsole* native = nullptr;
    // A dumb terminal: its height in lines now, to scroll the screen away,
    // or 0 if it does not say; 24 lines are taken then, or when not given.
    int (*rows)() = nullptr;
};

} // namespace pendu
