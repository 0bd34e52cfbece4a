#pragma once

#include <array>
#include <string>

namespace pendu {

class Console;

// The hanged man, one stage per missed letter. Cells 0 to 7 start empty and
// take no column; cells 8 to 12 start as a blank that holds their column.
struct Gallows {
    std::array<std::string, 6> pieces{"_", "|", "/", "\\", "(", ")"};
    std::array<std::string, 13> cells{"", "", "", "", "", "", "", "", " ", " ", " ", " ", " "};
};

// Adds the stage of one miss; missesBefore is the count before it (0 to 10).
void applyMiss(Gallows& gallows, int missesBefore);

// Writes the ten lines of the figure and an empty line in the current colour.
void render(const Gallows& gallows, Console& console);

} // namespace pendu
