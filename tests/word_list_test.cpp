// Word lists read from a file's bytes: what a line gives, what it folds,
// what it refuses, and the list that ships with the game.
#include "test_support.h"
#include "words/built_in_words.h"
#include "words/word_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pendu {
namespace {

using namespace std::string_literals;

std::vector<std::string> wordsOf(const WordList& words) {
    std::vector<std::string> all;
    for (std::size_t index = 0; index < wordCount(words); ++index) {
        all.emplace_back(wordAt(words, index));
    }
    return all;
}

struct WordListCase : test::NamedCase {
    std::string bytes;
    std::vector<std::string> words; // when the list is read
    std::optional<WordListFault> fault = std::nullopt;
};

class WordLists : public testing::TestWithParam<WordListCase> {};

TEST_P(WordLists, GiveTheirWordsOrTheirFirstFault) {
    const WordListCase& c = GetParam();
    const WordListReading reading = readWordList(c.bytes);
    if (c.fault) {
        ASSERT_TRUE(reading.fault.has_value()) << testing::PrintToString(wordsOf(reading.words));
        EXPECT_EQ(reading.fault, c.fault) << "line " << reading.fault->line;
        EXPECT_EQ(wordCount(reading.words), 0u);
    } else {
        EXPECT_FALSE(reading.fault.has_value()) << "line " << reading.fault->line;
        EXPECT_EQ(wordsOf(reading.words), c.words);
    }
}

constexpr auto blankInWord = WordListFault::Kind::BlankInWord;
constexpr auto noWord = WordListFault::Kind::NoWord;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, WordLists,
    testing::Values(
        WordListCase{{"LineFeeds"}, "chat\nchien\nloup\n", {"chat", "chien", "loup"}},
        WordListCase{{"CarriageReturnLineFeeds"}, "chat\r\nchien\r\nloup\r\n",
                     {"chat", "chien", "loup"}},
        WordListCase{{"MixedLineEnds"}, "chat\r\nchien\nloup\r\n", {"chat", "chien", "loup"}},
        WordListCase{{"NoFinalLineEnd"}, "chat\nchien", {"chat", "chien"}},
        WordListCase{{"NoFinalLineEndAfterACarriageReturn"}, "chat\r\nchien\r", {"chat", "chien"}},
        WordListCase{{"ByteOrderMarkAtTheStartIsSkipped"}, "\xEF\xBB\xBF" "chat\r\nchien\r\n",
                     {"chat", "chien"}},
        WordListCase{{"ByteOrderMarkElsewhereIsAByteLikeAnother"}, "chat\n\xEF\xBB\xBF" "chien\n",
                     {"chat", "\xEF\xBB\xBF" "chien"}},
        WordListCase{{"ByteOrderMarkAloneIsNoWord"}, "\xEF\xBB\xBF", {}, WordListFault{noWord, 0}},
        WordListCase{{"BlanksAroundAreDropped"}, "  chat\t\n\tchien  \r\n \x0b\x0cloup\x0c \n",
                     {"chat", "chien", "loup"}},
        WordListCase{{"EmptyAndBlankLinesAreSkipped"}, "\n\r\nchat\n \t \n\r\n\nchien\n\n",
                     {"chat", "chien"}},
        WordListCase{{"CommentsAreSkipped"}, "# animaux\nchat\n   # chien\n\t#\nloup\n",
                     {"chat", "loup"}},
        WordListCase{{"CommentAfterAWordIsNoComment"}, "chat\nloup # gris\n", {},
                     WordListFault{blankInWord, 2}},
        WordListCase{{"HashInsideAWordIsKept"}, "# liste\nchat\ndo#re\nloup#\n",
                     {"chat", "do#re", "loup#"}},
        WordListCase{{"LowerCaseAccentsFolded"},
                     "\xC3\xA0\xC3\xA2\xC3\xA4\n\xC3\xA7\n\xC3\xA9\xC3\xA8\xC3\xAA\xC3\xAB\n"
                     "\xC3\xAE\xC3\xAF\n\xC3\xB4\xC3\xB6\n\xC3\xB9\xC3\xBB\xC3\xBC\n\xC3\xBF\n",
                     {"aaa", "c", "eeee", "ii", "oo", "uuu", "y"}},
        WordListCase{{"CapitalAccentsFoldedToCapitals"},
                     "\xC3\x80\xC3\x82\xC3\x84\n\xC3\x87\n\xC3\x89\xC3\x88\xC3\x8A\xC3\x8B\n"
                     "\xC3\x8E\xC3\x8F\n\xC3\x94\xC3\x96\n\xC3\x99\xC3\x9B\xC3\x9C\n\xC5\xB8\n",
                     {"AAA", "C", "EEEE", "II", "OO", "UUU", "Y"}},
        WordListCase{{"JoinedLettersBecomeTwo"}, "c\xC5\x93ur\n\xC5\x92uvre\nb\xC3\xA6ta\n"
                     "\xC3\x86on\n",
                     {"coeur", "OEuvre", "baeta", "AEon"}},
        WordListCase{{"WordsAsAPlayerWritesThem"}, "\xC3\xA9" "cureuil\nfor\xC3\xAAt\nna\xC3\xAF" "f\n"
                     "gar\xC3\xA7on\nNo\xC3\xABl\n",
                     {"ecureuil", "foret", "naif", "garcon", "Noel"}},
        WordListCase{{"CaseIsKept"}, "Chat\nchat\nCHAT\n", {"Chat", "chat", "CHAT"}},
        WordListCase{{"OtherBytesStayAsTheyAre"},
                     "stra\xC3\x9F" "e\n\xC3\xB1u\n\xC2\xA0nbsp\xC2\xA0\n\xC3\n\xC3\xC3\xA9\n"
                     "\xC5\n\xE9t\xE9\na\x01\x7f" "b\n"s + "a\0b\n"s,
                     {"stra\xC3\x9F" "e", "\xC3\xB1u", "\xC2\xA0nbsp\xC2\xA0", "\xC3", "\xC3" "e",
                      "\xC5", "\xE9t\xE9", "a\x01\x7f" "b", "a\0b"s}},
        WordListCase{{"WordGivenTwiceIsKeptOnceInItsFirstPlace"},
                     "loup\nchat\nloup\nchien\nchat\nloup\n", {"loup", "chat", "chien"}},
        WordListCase{{"WordsTheSameOnceFoldedAreOne"}, "for\xC3\xAAt\nforet\nfor\xC3\xAB" "t\n",
                     {"foret"}},
        WordListCase{{"BlankInsideAWord"}, "chat\npomme de terre\n", {},
                     WordListFault{blankInWord, 2}},
        WordListCase{{"TabInsideAWord"}, "chat\tchien\n", {}, WordListFault{blankInWord, 1}},
        WordListCase{{"CarriageReturnInsideAWord"}, "chat\nchi\ren\r\n", {},
                     WordListFault{blankInWord, 2}},
        WordListCase{{"CarriageReturnsAloneDoNotEndLines"}, "chat\rchien\rloup\r", {},
                     WordListFault{blankInWord, 1}},
        WordListCase{{"FaultLineCountsEveryLine"},
                     "\xEF\xBB\xBF# liste\r\n\r\nchat\r\n  \r\n# fin\r\n chien loup \r\n", {},
                     WordListFault{blankInWord, 6}},
        WordListCase{{"FirstFaultIsSaid"}, "a b\nc d\n", {}, WordListFault{blankInWord, 1}},
        WordListCase{{"FaultOnALastLineWithoutLineEnd"}, "chat\nchien loup", {},
                     WordListFault{blankInWord, 2}},
        WordListCase{{"EmptyFileIsNoWord"}, "", {}, WordListFault{noWord, 0}},
        WordListCase{{"CommentsAndBlanksOnlyAreNoWord"}, "# rien\n\n  \r\n\t# encore\n", {},
                     WordListFault{noWord, 0}}),
    test::caseName);
// clang-format on

TEST(WordListFaults, SaidInOneLineNamingTheFileAndTheLine) {
    EXPECT_EQ(wordListFaultText("mots.txt", {WordListFault::Kind::BlankInWord, 3}),
              "pendu: mots.txt:3 : un blanc au milieu d'un mot (un seul mot par ligne)\n");
    EXPECT_EQ(wordListFaultText("C:\\listes\\mots.txt", {WordListFault::Kind::NoWord, 0}),
              "pendu: C:\\listes\\mots.txt : aucun mot dans la liste\n");
}

// Many words, many of them again and again: the table that finds them
// grows full of near neighbours, and each drop moves the words after it.
TEST(WordListRepeats, EveryWordOfALongListKeptOnceInTheOrderFirstGiven) {
    std::string bytes;
    std::vector<std::string> expected;
    std::set<std::string> seen;
    for (unsigned step = 0; step < 60000; ++step) {
        std::string word = std::to_string((step * 7919u) % 20011u);
        word.insert(word.begin(), 'm');
        bytes += word;
        bytes += step % 3 == 0 ? "\r\n" : "\n";
        if (seen.insert(word).second) {
            expected.push_back(word);
        }
    }
    const WordListReading reading = readWordList(bytes);
    ASSERT_FALSE(reading.fault.has_value());
    EXPECT_EQ(wordsOf(reading.words), expected);
}

// So many words that the table finds them by little more than their place
// in it: words alike there, but not in their bytes, are each kept.
TEST(WordListRepeats, AllOfManyDifferentWordsAreKept) {
    constexpr std::size_t count = 300000;
    std::string bytes;
    for (std::size_t number = 0; number < count; ++number) {
        bytes += std::to_string(number);
        bytes += '\n';
    }
    const WordListReading reading = readWordList(bytes);
    ASSERT_FALSE(reading.fault.has_value());
    ASSERT_EQ(wordCount(reading.words), count);
    EXPECT_EQ(wordAt(reading.words, count - 1), std::to_string(count - 1));
}

// Two words whose hashes agree in every bit that the table of a two-word
// list looks at (its slot and the tag beside the word's number), found by
// searching: they are told apart by their bytes alone.
TEST(WordListRepeats, WordsAlikeInTheTableButNotInTheirBytesAreBothKept) {
    const WordListReading reading = readWordList("eaxwxnef\ncdudpmbc\n");
    ASSERT_FALSE(reading.fault.has_value());
    EXPECT_EQ(wordsOf(reading.words), (std::vector<std::string>{"eaxwxnef", "cdudpmbc"}));
}

// The list as the build compiled it in: every word of data/mots.txt, in its
// order, none folded or dropped on the way.
TEST(BuiltInWordList, HoldsEveryWordOfTheShippedFile) {
    std::ifstream file(PENDU_WORD_LIST, std::ios::binary);
    ASSERT_TRUE(file) << PENDU_WORD_LIST;
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line[0] != '#') {
            lines.push_back(line);
        }
    }
    const WordListReading reading = readWordList(std::string(builtInWordList()));
    ASSERT_FALSE(reading.fault.has_value());
    EXPECT_EQ(wordsOf(reading.words), lines);
    EXPECT_TRUE(isShippableWordList(builtInWordList()));
}

// What the compiled-in list is held to, checked when the game is built.
TEST(BuiltInWordList, ShippableListsAreSortedPlainWordsOfFourToTwelveLetters) {
    EXPECT_TRUE(isShippableWordList("chat\nchien\n"));
    EXPECT_TRUE(isShippableWordList("abcd\nabcdefghijkl\n"));
    for (const char* refused : {"", "chat\n", "chien\nchat\n", "chat\nchat\n", "chat\nchi\n",
                                "chat\nabcdefghijklm\n", "chat\nchien", "chat\nChien\n",
                                "chat\nch\xC3\xA9ri\n", "chat\nchi-en\n", "chat\r\nchien\r\n"}) {
        EXPECT_FALSE(isShippableWordList(refused)) << testing::PrintToString(refused);
    }
}

} // namespace
} // namespace pendu
