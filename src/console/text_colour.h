#pragma once

#include <cstdint>

namespace pendu {

// Console text attributes: foreground bits only, so the background stays
// colour 0 (black). The values are those of the Windows console.
enum class TextColour : std::uint16_t {
    LightGreen = 0x0A,   // intensity + green
    LightCyan = 0x0B,    // intensity + green + blue
    LightRed = 0x0C,     // intensity + red
    LightMagenta = 0x0D, // intensity + red + blue
    Yellow = 0x0E,       // intensity + red + green
};

} // namespace pendu
