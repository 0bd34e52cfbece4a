/*
 * Tests judgeGuess, isOver and writeMaskLine. judgeAll plays the guesses in order on one GameState
 * and Gallows and keeps each outcome. It also keeps whether isOver holds after the last guess, and
 * only the console text of that last guess. The table pins the rules: a found letter counts again
 * each time it is typed, and a wrong word costs no miss. Matching is byte by byte and
 * case-sensitive, and the game ends on the word, when the found count reaches the word's length,
 * or at the eleventh miss. Further tests check the figure per miss, a found count held at the
 * int32 maximum, and a long mask line.
 */
#include "console/console.h"
#include "expected_gallows.h"
#include "game/gallows.h"
#include "game/game_loop.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace pendu {
namespace {

using namespace std::string_literals;
using enum GuessOutcome;

// over is overwritten on each guess, so it tells only whether the game was over after the last
// one.
struct Judged {
    std::vector<GuessOutcome> outcomes;
    std::string lastFeedback;
    GameState state;
    bool over = false;
};

Judged judgeAll(const std::string& word, const std::vector<std::string>& guesses) {
    test::MemoryConsole memory;
    Judged judged{{}, {}, makeGameState(word), false};
    Gallows gallows;
    for (const std::string& guess : guesses) {
        // Empties the console before each guess, so lastFeedback ends up holding the last guess's
        // output alone.
        memory.taken();
        judged.outcomes.push_back(judgeGuess(judged.state, gallows, guess, memory.console));
        // isOver is given the guess as well, since typing the whole word ends the game whatever
        // the mask shows.
        judged.over = isOver(judged.state, guess);
    }
    judged.lastFeedback = memory.taken();
    return judged;
}

// The state expected once every guess is played: mask and counters as judgeGuess leaves them, over
// for the last guess, and lastFeedback as that guess's console text.
struct RulesCase : test::NamedCase {
    std::string word;
    std::vector<std::string> guesses;
    std::vector<GuessOutcome> outcomes;
    std::string mask;
    int correctGuesses;
    int misses;
    bool over;
    std::string lastFeedback;
};

class Rules : public testing::TestWithParam<RulesCase> {};

TEST_P(Rules, OutcomeCountersMaskAndFeedback) {
    const RulesCase& c = GetParam();
    const Judged judged = judgeAll(c.word, c.guesses);
    EXPECT_EQ(judged.outcomes, c.outcomes);
    EXPECT_EQ(judged.state.mask, c.mask);
    EXPECT_EQ(judged.state.word, c.word);
    EXPECT_EQ(judged.state.correctGuesses, c.correctGuesses);
    EXPECT_EQ(judged.state.misses, c.misses);
    EXPECT_EQ(judged.over, c.over);
    EXPECT_EQ(judged.lastFeedback, c.lastFeedback);
}

// The chances shown are 11 minus the misses: the 1st miss prints 10, the 10th prints 1, and the
// 11th prints 0.
const std::string elevenMissesFeedback =
    "La lettre k ne fait pas partir du mot\nPlus que 0 chance !\n";

// One case a row or two reads better as a table.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, Rules,
    testing::Values(
        RulesCase{{"OneLetterWordSolvedNotFound"}, "a", {"a"}, {Solved}, "_", 0, 0, true,
                  "Bonne reponse !\n"},
        RulesCase{{"OneLetterWordOtherLetterIsAMiss"}, "a", {"b"}, {LetterMissed}, "_", 0, 1,
                  false, "La lettre b ne fait pas partir du mot\nPlus que 10 chance !\n"},
        RulesCase{{"WrongWordCostsNoMiss"}, "chat", {"chien", "chien"}, {WrongWord, WrongWord},
                  "____", 0, 0, false, "Non chien n'est pas la bonne reponse\n"},
        RulesCase{{"SameLengthOtherWordIsWrongWord"}, "chat", {"chot"}, {WrongWord}, "____", 0, 0,
                  false, "Non chot n'est pas la bonne reponse\n"},
        RulesCase{{"OneGuessRevealsEveryOccurrence"}, "banana", {"a"}, {LetterFound}, "_a_a_a", 1,
                  0, false, "La lettre a est correct\n"},
        RulesCase{{"FoundLetterAgainCountsAgain"}, "chat", {"c", "c"}, {LetterFound, LetterFound},
                  "c___", 2, 0, false, "La lettre c est correct\n"},
        RulesCase{{"MissedLetterAgainIsAnotherMiss"}, "chat", {"z", "z"},
                  {LetterMissed, LetterMissed}, "____", 0, 2, false,
                  "La lettre z ne fait pas partir du mot\nPlus que 9 chance !\n"},
        RulesCase{{"ThreeFoundGuessesEndAThreeLetterWord"}, "abc", {"a", "a", "a"},
                  {LetterFound, LetterFound, LetterFound}, "a__", 3, 0, true,
                  "La lettre a est correct\n"},
        RulesCase{{"RevealedWordGoesOnUntilTheCountReachesItsLength"}, "ala", {"a", "l"},
                  {LetterFound, LetterFound}, "ala", 2, 0, false, "La lettre l est correct\n"},
        RulesCase{{"RepeatedLetterWordEndsOnThirdFoundGuess"}, "ala", {"a", "l", "l"},
                  {LetterFound, LetterFound, LetterFound}, "ala", 3, 0, true,
                  "La lettre l est correct\n"},
        RulesCase{{"UpperCaseDoesNotRevealLowerCase"}, "chat", {"C"}, {LetterMissed}, "____", 0,
                  1, false, "La lettre C ne fait pas partir du mot\nPlus que 10 chance !\n"},
        RulesCase{{"WordInOtherCaseIsWrongWord"}, "chat", {"CHAT"}, {WrongWord}, "____", 0, 0,
                  false, "Non CHAT n'est pas la bonne reponse\n"},
        RulesCase{{"LetterTypedTwiceIsWrongWord"}, "chat", {"cc"}, {WrongWord}, "____", 0, 0,
                  false, "Non cc n'est pas la bonne reponse\n"},
        RulesCase{{"UnderscoreInTheWordIsFoundButShowsTheSame"}, "a_b", {"_"}, {LetterFound},
                  "___", 1, 0, false, "La lettre _ est correct\n"},
        RulesCase{{"MultibyteLetterIsJudgedAsAWord"}, "caf\xc3\xa9", {"\xc3\xa9"}, {WrongWord},
                  "_____", 0, 0, false, "Non \xc3\xa9 n'est pas la bonne reponse\n"},
        RulesCase{{"HighByteLetterIsFound"}, "caf\xe9", {"\xe9"}, {LetterFound}, "___\xe9", 1, 0,
                  false, "La lettre \xe9 est correct\n"},
        RulesCase{{"EmptyGuessFindsANulByte"}, "a\0b"s, {""}, {LetterFound}, "_\0_"s, 1, 0, false,
                  "La lettre  est correct\n"},
        RulesCase{{"EmptyGuessMissesWithoutNul"}, "ab", {""}, {LetterMissed}, "__", 0, 1, false,
                  "La lettre  ne fait pas partir du mot\nPlus que 10 chance !\n"},
        RulesCase{{"WholeWordLeavesTheMaskAsItWas"}, "chat", {"c", "z", "chat"},
                  {LetterFound, LetterMissed, Solved}, "c___", 1, 1, true, "Bonne reponse !\n"},
        RulesCase{{"NulInsideWordComparedByLength"}, "ab\0c"s, {"ab"}, {WrongWord}, "____", 0, 0,
                  false, "Non ab n'est pas la bonne reponse\n"},
        RulesCase{{"EleventhMissEndsTheGame"}, "xy",
                  {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"},
                  std::vector<GuessOutcome>(11, LetterMissed), "__", 0, 11, true,
                  elevenMissesFeedback},
        RulesCase{{"TenMissesIsNotOver"}, "xy", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"},
                  std::vector<GuessOutcome>(10, LetterMissed), "__", 0, 10, false,
                  "La lettre j ne fait pas partir du mot\nPlus que 1 chance !\n"}),
    test::caseName);
// clang-format on

TEST(Rules, EachMissAddsItsStageToTheFigure) {
    // Eleven misses of "z" on "mot", each followed by a fresh render that must match that stage's
    // figure.
    test::MemoryConsole memory;
    Console& console = memory.console;
    GameState state = makeGameState("mot");
    Gallows gallows;
    for (int miss = 1; miss <= 11; ++miss) {
        judgeGuess(state, gallows, "z", console);
        // Drops the miss feedback so only the figure is compared.
        memory.taken();
        render(gallows, console);
        EXPECT_EQ(memory.taken(), expected::renderedFigureAfter(miss)) << "after miss " << miss;
    }
    // Past the eleventh miss, a found letter and then the whole word must leave the full figure as
    // it is.
    judgeGuess(state, gallows, "c", console);
    judgeGuess(state, gallows, "mot", console);
    memory.taken();
    render(gallows, console);
    EXPECT_EQ(memory.taken(), expected::renderedFigureAfter(11));
}

// With the count at the int32 maximum, a found letter is still reported as found, but the count
// must stay at the maximum rather than wrap.
TEST(Rules, FoundLetterCountDoesNotOverflow) {
    test::MemoryConsole memory;
    GameState state = makeGameState("mot");
    state.correctGuesses = std::numeric_limits<std::int32_t>::max();
    Gallows gallows;
    EXPECT_EQ(judgeGuess(state, gallows, "m", memory.console), LetterFound);
    EXPECT_EQ(state.correctGuesses, std::numeric_limits<std::int32_t>::max());
}

TEST(MaskLine, EveryByteFollowedByABlank) {
    test::MemoryConsole memory;
    // A 5001-byte word whose mask is all '_' except the last byte, set to 'b' by hand. The
    // expected text shows that each mask byte, not the word's, is written with a blank after it: a
    // mask of "_b" would give "_ b ".
    GameState state = makeGameState(std::string(5000, 'a') + "b");
    state.mask.back() = 'b';
    writeMaskLine(state, memory.console);
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        expected += "_ ";
    }
    EXPECT_EQ(memory.out.str(), expected + "b ");
}

} // namespace
} // namespace pendu
