// Whole sessions played in memory, checked on a terminal (with its escape
// sequences shown as tags) and through a pipe (the same text, no sequences).
#include "console/console.h"
#include "expected_gallows.h"
#include "game/game_loop.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace pendu {
namespace {

using test::asTags;
using test::play;

// The tagged text with the tags given replaced by their bytes, and every
// other tag dropped.
std::string untagged(const std::string& tagged,
                     const std::map<std::string, std::string>& replacements = {}) {
    std::string text;
    for (std::size_t at = 0; at < tagged.size(); ++at) {
        if (tagged[at] == '{') {
            const std::size_t end = tagged.find('}', at);
            if (const auto found = replacements.find(tagged.substr(at, end + 1 - at));
                found != replacements.end()) {
                text += found->second;
            }
            at = end;
        } else {
            text += tagged[at];
        }
    }
    return text;
}

const std::string title =
    "{clear}{G}Le jeu du pendue\nDemander a un autre jouer d'entrer le mot : ";
const std::string prompt = "{M}Votre reponse ou une lettre : ";
const std::string pause = "Appuiyez sur entrer pour continuer...\n>\n";

std::string status(const std::string& maskLine, int misses) {
    return "{C}" + maskLine + "\n{Y}\n" + expected::renderedFigureAfter(misses);
}

std::string miss(char letter, int chancesLeft) {
    return std::string("{clear}{R}La lettre ") + letter + " ne fait pas partir du mot\nPlus que " +
           std::to_string(chancesLeft) + " chance !\n";
}

std::string found(char letter) {
    return std::string("{clear}{G}La lettre ") + letter + " est correct\n";
}

struct SessionCase : test::NamedCase {
    std::string input;
    std::string tagged;
};

class Sessions : public testing::TestWithParam<SessionCase> {};

// A terminal session takes the alternate screen first and leaves it last.
TEST_P(Sessions, TerminalShowsTextsAndColours) {
    EXPECT_EQ(asTags(play(GetParam().input, ScreenKind::Ansi)), "{enter}" + GetParam().tagged);
}

TEST_P(Sessions, PipeGetsTheSameTextWithoutSequences) {
    EXPECT_EQ(play(GetParam().input, ScreenKind::Plain), untagged(GetParam().tagged));
}

TEST_P(Sessions, TerminalWithoutColourGetsTheClearsAndNoColour) {
    EXPECT_EQ(play(GetParam().input, ScreenKind::AnsiNoColour),
              untagged("{enter}" + GetParam().tagged, {{"{enter}", "\x1b[?1049h"},
                                                       {"{clear}", "\x1b[H\x1b[2J"},
                                                       {"{leave}", "\x1b[?1049l"}}));
}

// Without escape sequences, a clear scrolls the screen away.
TEST_P(Sessions, DumbTerminalGetsNoEscapeSequenceAndAScreenOfLineEnds) {
    const std::string played = play(GetParam().input, ScreenKind::Dumb);
    EXPECT_EQ(played, untagged(GetParam().tagged, {{"{clear}", std::string(24, '\n')}}));
    EXPECT_EQ(played.find('\x1b'), std::string::npos);
}

// Eleven misses with the letters c to m, after the screens before them.
std::string elevenMisses(const std::string& before, const std::string& maskLine,
                         const std::string& word) {
    std::string text = before;
    const std::string letters = "cdefghijklm";
    for (int missCount = 1; missCount <= 11; ++missCount) {
        text += miss(letters[static_cast<std::size_t>(missCount - 1)], 11 - missCount) +
                status(maskLine, missCount);
        text += missCount < 11 ? prompt : "Le mot etait : " + word + "\n" + pause;
    }
    return text + "{reset}{leave}";
}

const std::string elevenLetters = "c\nd\ne\nf\ng\nh\ni\nj\nk\nl\nm\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, Sessions,
    testing::Values(
        SessionCase{{"EmptyInputClosesTheOpenPrompt"}, "", title + "\n{reset}{leave}"},
        SessionCase{{"FirstScreenShowsOnlyTheMaskInTheTitleColour"},
                    "chat\n",
                    title + "{clear}_ _ _ _ \n" + prompt + "\n{reset}{leave}"},
        SessionCase{{"FoundLetterBeforeAnyMissRepeatsTheMaskInYellow"},
                    "chat\nc\n",
                    title + "{clear}_ _ _ _ \n" + prompt + found('c') + status("c _ _ _ ", 0) +
                        "c _ _ _ \n" + prompt + "\n{reset}{leave}"},
        SessionCase{{"FirstMissDropsTheMaskLineForTheRestOfTheGame"},
                    "chat\nz\nc\n",
                    title + "{clear}_ _ _ _ \n" + prompt + miss('z', 10) + status("_ _ _ _ ", 1) +
                        prompt + found('c') + status("c _ _ _ ", 1) + prompt + "\n{reset}{leave}"},
        SessionCase{{"WholeWordShowsTheMaskAsItWasAndOneEnterStartsTheNextGame"},
                    "chat\nc\nchat\n\n",
                    title + "{clear}_ _ _ _ \n" + prompt + found('c') + status("c _ _ _ ", 0) +
                        "c _ _ _ \n" + prompt + "{clear}{G}Bonne reponse !\n" +
                        status("c _ _ _ ", 0) + pause + title + "\n{reset}{leave}"},
        SessionCase{{"WrongWordKeepsTheMaskLineAbovethePrompt"},
                    "chat\nchien\n",
                    title + "{clear}_ _ _ _ \n" + prompt +
                        "{clear}{R}Non chien n'est pas la bonne reponse\n" + status("_ _ _ _ ", 0) +
                        "_ _ _ _ \n" + prompt + "\n{reset}{leave}"},
        SessionCase{{"EleventhMissShowsFullFigureAndTheWord"},
                    "ab\n" + elevenLetters,
                    elevenMisses(title + "{clear}_ _ \n" + prompt, "_ _ ", "ab")},
        // Fully revealed after two found letters, the game goes on; lost, it
        // still shows the word.
        SessionCase{{"RevealedWordCanStillBeLost"},
                    "bab\na\nb\n" + elevenLetters,
                    elevenMisses(title + "{clear}_ _ _ \n" + prompt + found('a') +
                                     status("_ a _ ", 0) + "_ a _ \n" + prompt + found('b') +
                                     status("b a b ", 0) + "b a b \n" + prompt,
                                 "b a b ", "bab")},
        SessionCase{{"CountOfFoundLettersEndsWithoutAMessage"},
                    "abc\na\na\na\n\n",
                    title + "{clear}_ _ _ \n" + prompt + found('a') + status("a _ _ ", 0) +
                        "a _ _ \n" + prompt + found('a') + status("a _ _ ", 0) + "a _ _ \n" +
                        prompt + found('a') + status("a _ _ ", 0) + pause + title +
                        "\n{reset}{leave}"},
        SessionCase{{"SecondWordAtTheWordPromptIsTheFirstGuess"},
                    "chat c\n",
                    title + "{clear}_ _ _ _ \n" + prompt + found('c') + status("c _ _ _ ", 0) +
                        "c _ _ _ \n" + prompt + "\n{reset}{leave}"},
        SessionCase{{"BlankLinesDeliverNothingAndPromptsAreNotRepeated"},
                    "\n  \t\nchat\n\n \t\n c\n",
                    title + "{clear}_ _ _ _ \n" + prompt + found('c') + status("c _ _ _ ", 0) +
                        "c _ _ _ \n" + prompt + "\n{reset}{leave}"},
        // The pause takes what is left of the last guess's line, then a
        // line of its own: whatever they hold, the next game starts after
        // them, at its own word prompt.
        SessionCase{{"BlankAfterTheWinningWordStillPauses"},
                    "a\na \nes\nchien\n",
                    title + "{clear}_ \n" + prompt + "{clear}{G}Bonne reponse !\n" +
                        status("_ ", 0) + pause + title + "{clear}_ _ _ _ _ \n" + prompt +
                        "\n{reset}{leave}"},
        SessionCase{{"TabAfterTheWinningWordStillPauses"},
                    "a\na\t\n",
                    title + "{clear}_ \n" + prompt + "{clear}{G}Bonne reponse !\n" +
                        status("_ ", 0) + pause + "{reset}{leave}"},
        SessionCase{{"WordsAfterTheLastGuessAreDropped"},
                    "a\na x chien\n\nmot\n",
                    title + "{clear}_ \n" + prompt + "{clear}{G}Bonne reponse !\n" +
                        status("_ ", 0) + pause + title + "{clear}_ _ _ \n" + prompt +
                        "\n{reset}{leave}"},
        SessionCase{{"LineTypedAtThePauseIsDropped"},
                    "a\na\nes\nchien\n",
                    title + "{clear}_ \n" + prompt + "{clear}{G}Bonne reponse !\n" +
                        status("_ ", 0) + pause + title + "{clear}_ _ _ _ _ \n" + prompt +
                        "\n{reset}{leave}"},
        SessionCase{{"EndOfInputInTheLineTypedAtThePause"},
                    "a\na\nxmot",
                    title + "{clear}_ \n" + prompt + "{clear}{G}Bonne reponse !\n" +
                        status("_ ", 0) + pause + "{reset}{leave}"},
        SessionCase{{"EndOfInputAtThePauseLeavesNoLineOpen"},
                    "a\na",
                    title + "{clear}_ \n" + prompt + "{clear}{G}Bonne reponse !\n" +
                        status("_ ", 0) + pause + "{reset}{leave}"}),
    test::caseName);

// Control characters in a word and in guesses are shown on a terminal,
// never obeyed: the mask, the feedback and the revealed word all name C0
// in caret notation, and the C1 controls of UTF-8 by their code point. A
// transcript keeps them as typed.
TEST(TypedControlBytes, TerminalShowsThemInCaretNotationAndAPipeAsTyped) {
    const std::string input = "AB\x01"
                              "C\xc2\x9d\n\x01\n\x1b[31m\n\xc2\x9b"
                              "31m\n" +
                              elevenLetters;
    const std::string terminal = play(input, ScreenKind::Ansi);
    for (const std::string shown :
         {"La lettre ^A est correct\n", "_ _ ^A _ _ _ \n",
          "Non ^[[31m n'est pas la bonne reponse\n", "Non <U+009B>31m n'est pas la bonne reponse\n",
          "Le mot etait : AB^AC<U+009D>\n"}) {
        EXPECT_NE(terminal.find(shown), std::string::npos) << shown;
    }
    EXPECT_EQ(terminal.find('\x01'), std::string::npos);
    EXPECT_EQ(terminal.find("\x1b[31m"), std::string::npos);
    EXPECT_EQ(terminal.find("\xc2\x9b"), std::string::npos);
    EXPECT_EQ(terminal.find("\xc2\x9d"), std::string::npos);

    const std::string transcript = play(input, ScreenKind::Plain);
    EXPECT_NE(transcript.find("Non \x1b[31m n'est pas"), std::string::npos);
    EXPECT_NE(transcript.find("Non \xc2\x9b"
                              "31m n'est pas"),
              std::string::npos);
    EXPECT_NE(transcript.find("Le mot etait : AB\x01"
                              "C\xc2\x9d\n"),
              std::string::npos);
}

// The game alone, with a list of one word: the same screens, with neither
// the word prompt nor the clear that hides a typed word.
const std::string aloneTitle = "{clear}{G}Le jeu du pendue\n";
const std::string oneWordList = "ab\n";

struct AloneCase : test::NamedCase {
    std::string input;
    std::string tagged;
};

class AloneSessions : public testing::TestWithParam<AloneCase> {};

TEST_P(AloneSessions, TerminalShowsTextsAndColours) {
    EXPECT_EQ(asTags(test::playAlone(GetParam().input, ScreenKind::Ansi, oneWordList)),
              "{enter}" + GetParam().tagged);
}

TEST_P(AloneSessions, PipeGetsTheSameTextWithoutSequences) {
    EXPECT_EQ(test::playAlone(GetParam().input, ScreenKind::Plain, oneWordList),
              untagged(GetParam().tagged));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AloneSessions,
    testing::Values(
        AloneCase{{"FirstTurnComesRightBelowTheTitleInItsColour"},
                  "",
                  aloneTitle + "_ _ \n" + prompt + "\n{reset}{leave}"},
        AloneCase{{"WholeWordWinsAndOneEnterDrawsTheNextWord"},
                  "a\nab\n\n",
                  aloneTitle + "_ _ \n" + prompt + found('a') + status("a _ ", 0) + "a _ \n" +
                      prompt + "{clear}{G}Bonne reponse !\n" + status("a _ ", 0) + pause +
                      aloneTitle + "_ _ \n" + prompt + "\n{reset}{leave}"},
        AloneCase{{"EleventhMissShowsTheWordDrawn"},
                  elevenLetters,
                  elevenMisses(aloneTitle + "_ _ \n" + prompt, "_ _ ", "ab")},
        // Typed at the pause, a line is no guess of the next game.
        AloneCase{{"LineTypedAtThePauseIsNoGuess"},
                  "ab\nqz\nb\n",
                  aloneTitle + "_ _ \n" + prompt + "{clear}{G}Bonne reponse !\n" +
                      status("_ _ ", 0) + pause + aloneTitle + "_ _ \n" + prompt + found('b') +
                      status("_ b ", 0) + "_ b \n" + prompt + "\n{reset}{leave}"},
        AloneCase{{"EndOfInputInTheMiddleOfAGame"},
                  "z\n",
                  aloneTitle + "_ _ \n" + prompt + miss('z', 10) + status("_ _ ", 1) + prompt +
                      "\n{reset}{leave}"}),
    test::caseName);

// Whatever the screen, a session alone is the two-player session with the
// word that each title asks for left out of the input, and the word prompt
// and the clear that hid the word left out of what is shown.
struct GamesCase : test::NamedCase {
    std::vector<std::string> games; // the guesses of each game and the Enter after it
};

class AloneIsTheTwoPlayerGame : public testing::TestWithParam<GamesCase> {};

TEST_P(AloneIsTheTwoPlayerGame, WithoutTheWordPromptOnEveryScreen) {
    std::string twoPlayers;
    std::string alone;
    for (const std::string& game : GetParam().games) {
        twoPlayers += "ab\n" + game;
        alone += game;
    }
    twoPlayers += "ab\n"; // both end at the next game's first guess prompt
    const std::string wordPrompt = "Demander a un autre jouer d'entrer le mot : ";
    const std::pair<ScreenKind, std::string> clears[] = {
        {ScreenKind::Plain, ""},
        {ScreenKind::Ansi, "\x1b[H\x1b[2J"},
        {ScreenKind::AnsiNoColour, "\x1b[H\x1b[2J"},
        {ScreenKind::Dumb, std::string(24, '\n')}};
    for (const auto& [kind, clear] : clears) {
        std::string expected = play(twoPlayers, kind);
        std::size_t removed = 0;
        for (std::size_t at; (at = expected.find(wordPrompt + clear)) != std::string::npos;) {
            expected.erase(at, wordPrompt.size() + clear.size());
            ++removed;
        }
        EXPECT_EQ(removed, GetParam().games.size() + 1);
        EXPECT_EQ(test::playAlone(alone, kind, oneWordList), expected)
            << "screen kind " << static_cast<int>(kind);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AloneIsTheTwoPlayerGame,
    testing::Values(GamesCase{{"Won"}, {"a\nab\n\n"}}, GamesCase{{"Lost"}, {elevenLetters + "\n"}},
                    GamesCase{{"EndedByTheFoundCount"}, {"a\na\n\n"}},
                    GamesCase{{"SeveralGames"}, {"chien\nb\nz\nab\n\n", "a\nab\n\n", "ab\n\n"}}),
    test::caseName);

// A number of games asked for: the loop returns after the last one's
// pause, whatever input is left, and the screen is given back with no
// title of a game after it. Each game typed is the word "a" found at once,
// then Enter.
struct GameLimitCase : test::NamedCase {
    std::int32_t games;
    int gamesTyped;
    int titlesShown;
    bool endsAfterAPause;
};

class GameLimits : public testing::TestWithParam<GameLimitCase> {};

std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST_P(GameLimits, TheLoopEndsAfterTheLastPauseForTwoAndAlone) {
    const GameLimitCase& limit = GetParam();
    std::string twoPlayers;
    std::string alone;
    for (int game = 0; game < limit.gamesTyped; ++game) {
        twoPlayers += "a\na\n\n";
        alone += "a\n\n";
    }
    const std::string played[] = {
        test::playedOut(twoPlayers, ScreenKind::Ansi,
                        [&](Console& console) { GameLoop(console, limit.games); }),
        test::playedOut(alone, ScreenKind::Ansi, [&](Console& console) {
            const WordListReading reading = readWordList("a\n");
            Deck deck = makeDeck(wordCount(reading.words), 1);
            GameLoop(console, reading.words, deck, limit.games);
        })};
    for (const std::string& screen : played) {
        const std::string tagged = asTags(screen);
        EXPECT_EQ(occurrences(tagged, "Le jeu du pendue"),
                  static_cast<std::size_t>(limit.titlesShown))
            << tagged;
        EXPECT_EQ(tagged.ends_with(pause + "{reset}{leave}"), limit.endsAfterAPause) << tagged;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GameLimits,
                         testing::Values(GameLimitCase{{"OneOfTwoTyped"}, 1, 2, 1, true},
                                         GameLimitCase{{"TwoOfTwoTyped"}, 2, 2, 2, true},
                                         GameLimitCase{{"OneOfOneTyped"}, 1, 1, 1, true},
                                         // The input ends first: the next title is shown, as
                                         // without a number.
                                         GameLimitCase{{"ThreeOfTwoTyped"}, 3, 2, 3, false},
                                         GameLimitCase{
                                             {"EveryGameOfTwoTyped"}, everyGame, 2, 3, false}),
                         test::caseName);

// Nine games lost on a list of three words: each word is shown three
// times, once in every round of three, never twice in a row.
TEST(AloneDecks, NineGamesOnThreeWordsShowEachOnceARound) {
    std::string nineLosses;
    for (int game = 0; game < 9; ++game) {
        nineLosses += "d\ne\nf\ng\nh\ni\nj\nk\nl\nm\nn\n\n";
    }
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        std::istringstream transcript(
            test::playAlone(nineLosses, ScreenKind::Plain, "aaaa\nbbbb\ncccc\n", seed));
        std::vector<std::string> shown;
        for (std::string line; std::getline(transcript, line);) {
            if (line.starts_with("Le mot etait : ")) {
                shown.push_back(line.substr(15));
            }
        }
        ASSERT_EQ(shown.size(), 9u);
        for (std::size_t round = 0; round < 9; round += 3) {
            std::vector<std::string> words(shown.begin() + static_cast<std::ptrdiff_t>(round),
                                           shown.begin() + static_cast<std::ptrdiff_t>(round + 3));
            std::sort(words.begin(), words.end());
            EXPECT_EQ(words, (std::vector<std::string>{"aaaa", "bbbb", "cccc"})) << seed;
        }
        for (std::size_t game = 1; game < 9; ++game) {
            EXPECT_NE(shown[game], shown[game - 1]) << seed;
        }
    }
}

} // namespace
} // namespace pendu
