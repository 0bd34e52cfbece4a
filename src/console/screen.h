#pragma once

#include "console/text_colour.h"

namespace pendu {

// How clears and colours reach the player's screen.
enum class ScreenKind {
    Plain,          // a file or a pipe: texts and line ends only
    Ansi,           // a terminal that understands escape sequences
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

  protected:
    ~NativeConsole() = default;
};

// The screen behind an output stream: its kind and, for a native console,
// what drives it.
struct Screen {
    ScreenKind kind = ScreenKind::Plain;
    NativeConsole* native = nullptr;
};

} // namespace pendu
