#pragma once

#include "console/screen.h"

#include <string_view>

// What an escape-sequence terminal gets beside the colours: from the
// Console as the game plays, and from the platform when it gives the
// terminal back as the game is interrupted or suspended, and takes it again.
namespace pendu::sequences {

// Home, then erase the screen.
inline constexpr std::string_view clear = "\x1b[H\x1b[2J";

// The alternate screen keeps no history of its own, so what it shows
// cannot be scrolled back to once cleared; entering it starts it empty,
// and leaving it gives the player's own screen and history back as they
// were.
inline constexpr std::string_view enterAlternateScreen = "\x1b[?1049h";
inline constexpr std::string_view leaveAlternateScreen = "\x1b[?1049l";

constexpr std::string_view takeScreen(ScreenKind kind) {
    return kind == ScreenKind::Ansi || kind == ScreenKind::AnsiNoColour ? enterAlternateScreen
                                                                        : std::string_view();
}

// The terminal's own colours and its own screen back; without colours, not
// even a colour reset is sent.
constexpr std::string_view giveScreenBack(ScreenKind kind) {
    switch (kind) {
    case ScreenKind::Ansi: return "\x1b[0m\x1b[?1049l";
    case ScreenKind::AnsiNoColour: return leaveAlternateScreen;
    case ScreenKind::Plain:
    case ScreenKind::Dumb:
    case ScreenKind::WindowsConsole: break;
    }
    return {};
}

// Whatever else goes with them, the screen is given back last.
static_assert(giveScreenBack(ScreenKind::Ansi).ends_with(leaveAlternateScreen));

} // namespace pendu::sequences
