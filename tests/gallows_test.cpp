/*
 * Tests the gallows figure by rendering it into a MemoryConsole and comparing the text. Misses are
 * applied through applyMiss with the number of misses before each one, 0 to 10. The tests check
 * each of the twelve stages against expected::renderedFigureAfter, the full figure against a
 * literal picture, and that no drawn piece moves from one stage to the next. One more test checks
 * that a miss index out of that range leaves the figure as it was.
 */
#include "console/console.h"
#include "expected_gallows.h"
#include "game/gallows.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace pendu {
namespace {

// render writes into memory.console, and the text is read back from memory.out.
std::string rendered(const Gallows& gallows) {
    test::MemoryConsole memory;
    render(gallows, memory.console);
    return memory.out.str();
}

class GallowsStates : public testing::TestWithParam<int> {};

TEST_P(GallowsStates, DrawsExactlyTheLinesOfThatManyMisses) {
    const int misses = GetParam();
    Gallows gallows;
    // Misses m means indices 0 to m-1, each the count of misses before it.
    for (int before = 0; before < misses; ++before) {
        applyMiss(gallows, before);
    }
    EXPECT_EQ(rendered(gallows), expected::renderedFigureAfter(misses));
}

// Range(0, 12) covers 0 through 11 misses: the empty figure and all eleven stages.
INSTANTIATE_TEST_SUITE_P(AllTwelve, GallowsStates, testing::Range(0, 12));

TEST(Gallows, FullFigureMatchesThePicture) {
    Gallows gallows;
    for (int before = 0; before < 11; ++before) {
        applyMiss(gallows, before);
    }
    EXPECT_EQ(rendered(gallows), "     ____________\n"
                                 "    |  /      |\n"
                                 "    | /      (_)\n"
                                 "    |/        |\n"
                                 "    |        /|\\\n"
                                 "    |         |\n"
                                 "    |        / \\\n"
                                 "    |        \n"
                                 "    |\n"
                                 "   ___\n"
                                 "\n");
}

// The final '\n' yields no extra line, but the blank line before it is kept as "".
std::vector<std::string> renderedLines(const Gallows& gallows) {
    std::vector<std::string> lines;
    std::istringstream text(rendered(gallows));
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(Gallows, NoDrawnPieceEverMoves) {
    Gallows gallows;
    for (int before = 0; before < 11; ++before) {
        applyMiss(gallows, before);
    }
    const std::vector<std::string> full = renderedLines(gallows);

    Gallows growing;
    for (int misses = 0; misses <= 11; ++misses) {
        const std::vector<std::string> lines = renderedLines(growing);
        // Every stage must draw as many lines as the full figure, even where they are blank.
        ASSERT_EQ(lines.size(), full.size());
        for (std::size_t line = 0; line < lines.size(); ++line) {
            for (std::size_t column = 0; column < lines[line].size(); ++column) {
                // Blanks are skipped, since later pieces fill them; any other character must
                // already sit where the full figure has it.
                if (lines[line][column] != ' ') {
                    ASSERT_LT(column, full[line].size());
                    EXPECT_EQ(lines[line][column], full[line][column])
                        << "misses " << misses << ", line " << line + 1 << ", column " << column;
                }
            }
        }
        // Applied after the check, so pass 0 checks the empty figure and pass 11 the full one.
        applyMiss(growing, misses);
    }
}

TEST(Gallows, OutOfRangeMissChangesNothing) {
    Gallows gallows;
    // -1 and 11 both lie outside 0 to 10.
    applyMiss(gallows, -1);
    applyMiss(gallows, 11);
    EXPECT_EQ(rendered(gallows), expected::renderedFigureAfter(0));
}

} // namespace
} // namespace pendu
