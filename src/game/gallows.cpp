/*
 * Builds the hanged man stage by stage and draws it. applyMiss copies piece strings into the cells
 * that one miss adds. render lays the thirteen cells out over ten lines between fixed runs of
 * blanks. Empty cells draw nothing, and blank ones hold their column.
 */
#include "game/gallows.h"

#include "console/console.h"

#include <initializer_list>
#include <string_view>

namespace pendu {
namespace {

enum Piece { Underscore, Bar, Slash, Backslash, OpenParen, CloseParen };

constexpr std::string_view blankRun = "         ";

// The first count blanks of the run, checked against its length when built.
template <std::size_t count> constexpr std::string_view blanks() {
    // A count past the run's length fails the build instead of cutting the blanks short.
    static_assert(count <= blankRun.size(), "a longer run of blanks is needed");
    return blankRun.substr(0, count);
}

void fill(Gallows& gallows, int cell, Piece piece) {
    gallows.cells[static_cast<std::size_t>(cell)] = gallows.pieces[static_cast<std::size_t>(piece)];
}

} // namespace

void applyMiss(Gallows& gallows, int missesBefore) {
    // Example: the fourth miss has missesBefore 3 and puts a slash in cell 12, the brace drawn on
    // three lines at stepping columns.
    switch (missesBefore) {
    case 0: fill(gallows, 0, Underscore); break; // base
    case 1: fill(gallows, 1, Bar); break;        // post
    case 2: fill(gallows, 2, Underscore); break; // beam
    case 3: fill(gallows, 12, Slash); break;     // brace
    case 4: fill(gallows, 3, Bar); break;        // rope
    case 5:                                      // head
        fill(gallows, 4, OpenParen);
        fill(gallows, 5, Underscore);
        fill(gallows, 6, CloseParen);
        break;
    case 6: fill(gallows, 7, Bar); break;         // body
    case 7: fill(gallows, 8, Slash); break;       // left arm
    case 8: fill(gallows, 9, Backslash); break;   // right arm
    case 9: fill(gallows, 10, Slash); break;      // left leg
    case 10: fill(gallows, 11, Backslash); break; // right leg
    default: break;                               // the figure is complete
    }
}

void render(const Gallows& gallows, Console& console) {
    const auto& cell = gallows.cells;
    const auto line = [&console](std::initializer_list<std::string_view> parts) {
        for (const std::string_view part : parts) {
            console.write(part);
        }
        console.endLine();
    };
    std::string beam;
    // Cell 2 is empty until the third miss, so until then the beam line is only five blanks; after
    // it, twelve underscores.
    for (int i = 0; i < 12; ++i) {
        beam += cell[2];
    }

    line({blanks<5>(), beam});
    line({blanks<4>(), cell[1], blanks<2>(), cell[12], blanks<6>(), cell[3]});
    // Cells 4 to 6 show the head, (_), from the sixth miss on.
    line({blanks<4>(), cell[1], blanks<1>(), cell[12], blanks<6>(), cell[4], cell[5], cell[6]});
    line({blanks<4>(), cell[1], cell[12], blanks<8>(), cell[7]});
    line({blanks<4>(), cell[1], blanks<8>(), cell[8], cell[7], cell[9]});
    line({blanks<4>(), cell[1], blanks<9>(), cell[7]});
    line({blanks<4>(), cell[1], blanks<8>(), cell[10], blanks<1>(), cell[11]});
    line({blanks<4>(), cell[1], blanks<8>()});
    line({blanks<4>(), cell[1]});
    // The base is cell 0 three times, so ___ from the first miss on.
    line({blanks<3>(), cell[0], cell[0], cell[0]});
    console.endLine();
}

} // namespace pendu
