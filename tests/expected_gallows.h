/*
 * Builds the hangman figure expected after a given number of misses, for tests to compare with
 * what the game draws. figureAfter starts from the ten lines of emptyFigure and applies, in order,
 * each miss's line replacements from missChanges, so a later miss overwrites an earlier one on the
 * same line. renderedFigureAfter joins the ten lines with line feeds and adds one empty line.
 */
#pragma once

// The figure after each number of misses, written out line by line.
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace pendu::expected {

using Figure = std::array<std::string, 10>;

inline const Figure& emptyFigure() {
    static const Figure figure{
        "     ",         "             ",   "            ", "             ", "              ",
        "             ", "               ", "            ", "    ",          "   "};
    return figure;
}

// What each miss changes: the line (0 to 9) and its new text.
inline const std::vector<std::vector<std::pair<int, std::string>>>& missChanges() {
    // Eleven entries, one per miss, so the figure is complete after eleven misses.
    static const std::vector<std::vector<std::pair<int, std::string>>> changes{
        {{9, "   ___"}},
        {{1, "    |         "},
         {2, "    |        "},
         {3, "    |         "},
         {4, "    |          "},
         {5, "    |         "},
         {6, "    |           "},
         {7, "    |        "},
         {8, "    |"}},
        {{0, "     ____________"}},
        {{1, "    |  /      "}, {2, "    | /      "}, {3, "    |/        "}},
        {{1, "    |  /      |"}},
        {{2, "    | /      (_)"}},
        {{3, "    |/        |"}, {4, "    |         | "}, {5, "    |         |"}},
        {{4, "    |        /| "}},
        {{4, "    |        /|\\"}},
        {{6, "    |        /  "}},
        {{6, "    |        / \\"}},
    };
    return changes;
}

// misses must be from 0 to 11; entry miss of missChanges is applied for each miss below it.
inline Figure figureAfter(int misses) {
    Figure figure = emptyFigure();
    for (int miss = 0; miss < misses; ++miss) {
        for (const auto& [line, text] : missChanges()[static_cast<std::size_t>(miss)]) {
            figure[static_cast<std::size_t>(line)] = text;
        }
    }
    return figure;
}

// The figure as written: ten lines and an empty one.
inline std::string renderedFigureAfter(int misses) {
    std::string text;
    for (const std::string& line : figureAfter(misses)) {
        text += line + "\n";
    }
    return text + "\n";
}

} // namespace pendu::expected
