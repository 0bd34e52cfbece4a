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

// Builds a std::string from wordAt for each index from 0 up to wordCount, in that order, so a
// reading can be compared whole with EXPECT_EQ and printed when a check fails.
std::vector<std::string> wordsOf(const WordList& words) {
    std::vector<std::string> all;
    for (std::size_t index = 0; index < wordCount(words); ++index) {
        all.emplace_back(wordAt(words, index));
    }
    return all;
}

// One row of the table: the bytes of a file, and either the words expected from them or the first
// fault expected.
struct WordListCase : test::NamedCase {
    std::string bytes;
    // Only checked when no fault is set; rows that expect a fault leave it empty.
    std::vector<std::string> words; // when the list is read
    // Defaulted so that rows of lists that read cleanly can stop after their words.
    std::optional<WordListFault> fault = std::nullopt;
};

class WordLists : public testing::TestWithParam<WordListCase> {};

// A list either reads whole or gives one fault; both branches check the shape of the reading as
// well as its content.
TEST_P(WordLists, GiveTheirWordsOrTheirFirstFault) {
    const WordListCase& c = GetParam();
    const WordListReading reading = readWordList(c.bytes);
    if (c.fault) {
        // The words read are printed only when no fault came, to show what the reader took from
        // the bytes instead.
        ASSERT_TRUE(reading.fault.has_value()) << testing::PrintToString(wordsOf(reading.words));
        // Compares the whole fault, its kind, its line and, where the row gives one, its byte or
        // code point; on a mismatch the line actually read is shown.
        EXPECT_EQ(reading.fault, c.fault) << "line " << reading.fault->line;
        EXPECT_EQ(wordCount(reading.words), 0u);
    } else {
        // The streamed message is only evaluated when the expectation fails, that is when a fault
        // is present, so the optional is only dereferenced when it holds a value.
        EXPECT_FALSE(reading.fault.has_value()) << "line " << reading.fault->line;
        EXPECT_EQ(wordsOf(reading.words), c.words);
    }
}

// Short names for the fault kinds, so each row of the tables below fits its line.
constexpr auto blankInWord = WordListFault::Kind::BlankInWord;
constexpr auto noBreakSpace = WordListFault::Kind::NoBreakSpaceInWord;
constexpr auto control = WordListFault::Kind::ControlCharacter;
constexpr auto untypable = WordListFault::Kind::UntypableCharacter;
constexpr auto notUtf8 = WordListFault::Kind::NotUtf8;
constexpr auto utf16 = WordListFault::Kind::Utf16;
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
        WordListCase{{"ByteOrderMarksOfListsJoinedAreSkipped"},
                     "\xEF\xBB\xBF" "chat\n\xEF\xBB\xBF" "chien\r\n\xEF\xBB\xBF# fin\n\xEF\xBB\xBF\n"
                     "lo\xEF\xBB\xBFup\n",
                     {"chat", "chien", "loup"}},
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
        WordListCase{{"LatinLettersLoseTheirDiacritics"},
                     "stra\xC3\x9F" "e\n\xC3\xB1u\n\xC3\xA5ngstr\xC3\xB6m\n\xC3\xB8re\n\xC5\x82\xC3\xB3" "d\xC5\xBA\n"
                     "\xC4\x8D" "esk\xC3\xBD\n\xC3\xB0\xC4\xB1\xC4\xB8\xC5\xBF\n",
                     {"strasse", "nu", "angstrom", "ore", "lodz", "cesky", "diqs"}},
        WordListCase{{"LatinCapitalsToCapitals"},
                     "\xC5\x81\xC3\x93" "D\xC5\xB9\n\xC3\x98\xC3\x85\xC3\x91\xC4\x8C\xC4\xB0\n"
                     "\xE1\xBA\x9E\n",
                     {"LODZ", "OANCI", "SS"}},
        WordListCase{{"LettersOfTwoKeys"},
                     "\xC3\x9E\xC3\xBEorn\n\xC4\xB2\xC4\xB3\n\xC5\x89\n",
                     {"THthorn", "IJij", "'n"}},
        WordListCase{{"DecomposedAccentsFoldAsComposedOnes"},
                     "e\xCC\x81le\xCC\x80ve\nE\xCC\x81te\xCC\x81\na\xCC\x81\xCC\x82\xCC\x88\n\xC3\xA9l\xC3\xA8ve\n",
                     {"eleve", "Ete", "a"}},
        WordListCase{{"NoBreakSpacesAroundAWordAreDropped"},
                     "\xC2\xA0" "chat\xC2\xA0\n\xE2\x80\xAF" "chien \xE2\x80\xAF\r\n\xC2\xA0# rien\n\xC2\xA0\n",
                     {"chat", "chien"}},
        WordListCase{{"TypographicApostropheAndHyphensAreKeys"},
                     "aujourd\xE2\x80\x99hui\npresqu\xCA\xBC" "ile\nporte\xE2\x80\x91monnaie\n"
                     "arc\xE2\x80\x90" "en\xE2\x80\x90" "ciel\naujourd'hui\n",
                     {"aujourd'hui", "presqu'ile", "porte-monnaie", "arc-en-ciel"}},
        WordListCase{{"WordGivenTwiceIsKeptOnceInItsFirstPlace"},
                     "loup\nchat\nloup\nchien\nchat\nloup\n", {"loup", "chat", "chien"}},
        WordListCase{{"WordRepeatedAfterAnEarlierRepeatIsKeptOnce"},
                     "chat\nchat\nchien\nloup\nrat\nloup\nchien\n", {"chat", "chien", "loup", "rat"}},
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
        WordListCase{{"Latin1"}, "chat\nch\xE8vre\n", {}, WordListFault{notUtf8, 2, 0xE8}},
        WordListCase{{"Windows1252"}, "\x9C" "uvre\n", {}, WordListFault{notUtf8, 1, 0x9C}},
        WordListCase{{"LeadByteAlone"}, "chat\n\xC3\n", {}, WordListFault{notUtf8, 2, 0xC3}},
        WordListCase{{"SequenceCutByTheLineEnd"}, "caf\xC3\r\n", {}, WordListFault{notUtf8, 1, 0xC3}},
        WordListCase{{"SequenceCutByTheEndOfTheFile"}, "caf\xE2\x82", {},
                     WordListFault{notUtf8, 1, 0xE2}},
        WordListCase{{"OverlongTwoBytes"}, "a\xC0\xAF\n", {}, WordListFault{notUtf8, 1, 0xC0}},
        WordListCase{{"OverlongThreeBytes"}, "a\xE0\x80\xAF\n", {}, WordListFault{notUtf8, 1, 0xE0}},
        WordListCase{{"Surrogate"}, "a\xED\xA0\x80\n", {}, WordListFault{notUtf8, 1, 0xED}},
        WordListCase{{"BeyondUnicode"}, "a\xF4\x90\x80\x80\n", {}, WordListFault{notUtf8, 1, 0xF4}},
        WordListCase{{"Utf16LittleEndian"}, "\xFF\xFE" "c\0h\0a\0t\0\r\0\n\0"s, {},
                     WordListFault{utf16, 1}},
        WordListCase{{"Utf16BigEndian"}, "\xFE\xFF\0c\0h\0a\0t\0\n"s, {}, WordListFault{utf16, 1}},
        WordListCase{{"Utf16WithoutByteOrderMark"}, "c\0h\0a\0t\0\n\0"s, {}, WordListFault{utf16, 1}},
        WordListCase{{"Utf16JoinedAfterUtf8"}, "chat\n\xFF\xFE" "c\0h\0\n\0"s, {},
                     WordListFault{utf16, 2}},
        WordListCase{{"Cyrillic"}, "chat\n\xD0\xBA\xD0\xBE\xD1\x82\n", {},
                     WordListFault{untypable, 2, 0x43A}},
        WordListCase{{"Greek"}, "\xCE\xB1\n", {}, WordListFault{untypable, 1, 0x3B1}},
        WordListCase{{"Emoji"}, "chat\xF0\x9F\x98\x80\n", {}, WordListFault{untypable, 1, 0x1F600}},
        WordListCase{{"Cjk"}, "\xE6\x97\xA5\n", {}, WordListFault{untypable, 1, 0x65E5}},
        WordListCase{{"LatinBeyondExtendedA"}, "\xC7\x8E\n", {}, WordListFault{untypable, 1, 0x1CE}},
        WordListCase{{"LatinSignThatIsNoLetter"}, "2\xC3\x97" "3\n", {}, WordListFault{untypable, 1, 0xD7}},
        WordListCase{{"CombiningAccentOnNoLetter"}, "\xCC\x81" "a\n", {},
                     WordListFault{untypable, 1, 0x301}},
        WordListCase{{"ControlByte"}, "a\x01" "b\n", {}, WordListFault{control, 1, 0x01}},
        WordListCase{{"NulByte"}, "a\0b\n"s, {}, WordListFault{control, 1, 0x00}},
        WordListCase{{"Delete"}, "ab\x7f\n", {}, WordListFault{control, 1, 0x7F}},
        WordListCase{{"EscapeThatWouldSetATitle"}, "ab\x1b]0;T\x07\n", {},
                     WordListFault{control, 1, 0x1B}},
        WordListCase{{"C1Control"}, "chat\nab\xC2\x9B" "31m\n", {}, WordListFault{control, 2, 0x9B}},
        WordListCase{{"NoBreakSpaceInsideAWord"}, "pomme\xC2\xA0" "de\xC2\xA0terre\n", {},
                     WordListFault{noBreakSpace, 1}},
        WordListCase{{"NarrowNoBreakSpaceInsideAWord"}, "a\xE2\x80\xAF" "b\n", {},
                     WordListFault{noBreakSpace, 1}},
        WordListCase{{"FirstFaultOfALineIsSaid"}, "a b\x01\n", {}, WordListFault{blankInWord, 1}},
        WordListCase{{"EmptyFileIsNoWord"}, "", {}, WordListFault{noWord, 0}},
        WordListCase{{"CommentsAndBlanksOnlyAreNoWord"}, "# rien\n\n  \r\n\t# encore\n", {},
                     WordListFault{noWord, 0}}),
    test::caseName);
// clang-format on

TEST(WordListFaults, SaidInOneLineNamingTheFileAndTheLine) {
    // The full text is "pendu: ", the file name, a colon and the line number, then " : " and the
    // reason, ending with a line end.
    EXPECT_EQ(wordListFaultText("mots.txt", {blankInWord, 3}),
              "pendu: mots.txt:3 : un blanc au milieu d'un mot (un seul mot par ligne)\n");
    EXPECT_EQ(wordListFaultText("C:\\listes\\mots.txt", {noWord, 0}),
              "pendu: C:\\listes\\mots.txt : aucun mot dans la liste\n");
}

// A fault and the reason expected for it: only the text that follows the file and line in the full
// message.
struct ReasonCase : test::NamedCase {
    WordListFault fault;
    std::string reason;
};

class WordListFaultReasons : public testing::TestWithParam<ReasonCase> {};

// The reason must match exactly, byte for byte, including the character written in UTF-8 where one
// is shown.
TEST_P(WordListFaultReasons, SayWhatIsWrongAndWhatToDo) {
    EXPECT_EQ(wordListFaultReason(GetParam().fault), GetParam().reason);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Kinds, WordListFaultReasons,
    testing::Values(
        ReasonCase{{"NoBreakSpace"}, {noBreakSpace, 1},
                   "une espace insecable au milieu d'un mot (un seul mot par ligne)"},
        ReasonCase{{"Control"}, {control, 1, 0x1B}, "un caractere de controle (U+001B) dans un mot"},
        ReasonCase{{"C1Control"}, {control, 1, 0x85}, "un caractere de controle (U+0085) dans un mot"},
        ReasonCase{{"LetterShownAndNamed"}, {untypable, 1, 0x416},
                   "le caractere \xD0\x96 (U+0416) ne se tape pas d'une seule touche"},
        ReasonCase{{"BeyondTheFirstPlane"}, {untypable, 1, 0x1F600},
                   "le caractere \xF0\x9F\x98\x80 (U+1F600) ne se tape pas d'une seule touche"},
        // Nothing to see, or a change of direction for the rest of the line.
        ReasonCase{{"CombiningAccentOnlyNamed"}, {untypable, 1, 0x301},
                   "le caractere U+0301 ne se tape pas d'une seule touche"},
        ReasonCase{{"ZeroWidthOnlyNamed"}, {untypable, 1, 0x200B},
                   "le caractere U+200B ne se tape pas d'une seule touche"},
        ReasonCase{{"RightToLeftOverrideOnlyNamed"}, {untypable, 1, 0x202E},
                   "le caractere U+202E ne se tape pas d'une seule touche"},
        ReasonCase{{"NotUtf8"}, {notUtf8, 1, 0xE8},
                   "pas de l'UTF-8 (octet 0xE8) : enregistrer la liste en UTF-8"},
        ReasonCase{{"Utf16"}, {utf16, 1}, "la liste est en UTF-16 : l'enregistrer en UTF-8"}),
    test::caseName);
// clang-format on

// Many words, many of them again and again: the table that finds them
// grows full of near neighbours, and each drop moves the words after it.
TEST(WordListRepeats, EveryWordOfALongListKeptOnceInTheOrderFirstGiven) {
    // The list is built in its bytes and, beside it, the words expected, kept in the order first
    // seen.
    std::string bytes;
    std::vector<std::string> expected;
    std::set<std::string> seen;
    // 7919 shares no factor with 20011, so steps 0 to 20010 give every residue once and the later
    // steps run through them again: 20011 distinct words, each given two or three times over 60000
    // lines.
    for (unsigned step = 0; step < 60000; ++step) {
        // The product stays below 60000 × 7919, about 4.75 × 10^8, within an unsigned int. Step 3
        // gives 23757 mod 20011 = 3746, so the word "m3746".
        std::string word = std::to_string((step * 7919u) % 20011u);
        word.insert(word.begin(), 'm');
        bytes += word;
        // Every third line ends in CR LF, so repeats are recognised whatever their line ends.
        bytes += step % 3 == 0 ? "\r\n" : "\n";
        // insert reports true only the first time a word is seen, so expected keeps each word
        // once, at its first place.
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
    // The numbers 0 to 299999, written in decimal, are all distinct words, so nothing may be
    // dropped as a repeat.
    constexpr std::size_t count = 300000;
    std::string bytes;
    for (std::size_t number = 0; number < count; ++number) {
        bytes += std::to_string(number);
        bytes += '\n';
    }
    const WordListReading reading = readWordList(bytes);
    ASSERT_FALSE(reading.fault.has_value());
    // The count checks that none was lost; the last word checks that none of them was moved out of
    // its place.
    ASSERT_EQ(wordCount(reading.words), count);
    EXPECT_EQ(wordAt(reading.words, count - 1), std::to_string(count - 1));
}

// Two words whose hashes agree in every bit that the table of a two-word
// list looks at (its slot and the tag beside the word's number), found by
// searching: they are told apart by their bytes alone.
TEST(WordListRepeats, WordsAlikeInTheTableButNotInTheirBytesAreBothKept) {
    // Both words must come back in the order given; treating the second as a repeat of the first
    // would leave only one.
    const WordListReading reading = readWordList("fyetjmhb\nxxvaduuv\n");
    ASSERT_FALSE(reading.fault.has_value());
    EXPECT_EQ(wordsOf(reading.words), (std::vector<std::string>{"fyetjmhb", "xxvaduuv"}));
}

// The list as the build compiled it in: every word of data/mots.txt, in its
// order, none folded or dropped on the way.
TEST(BuiltInWordList, HoldsEveryWordOfTheShippedFile) {
    // Opened in binary so the bytes are read as they are stored, with any CR before a line end
    // kept and dealt with below.
    std::ifstream file(PENDU_WORD_LIST, std::ios::binary);
    ASSERT_TRUE(file) << PENDU_WORD_LIST;
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        // std::getline stops at LF only, so a CR LF line ends with a CR that is removed here.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Only empty lines and lines that start with '#' are skipped, with no trimming or folding,
        // so the equality below requires each other line of the file to come out of readWordList
        // unchanged.
        if (!line.empty() && line[0] != '#') {
            lines.push_back(line);
        }
    }
    // The compiled-in bytes go through the same reader as a file's bytes and must give no fault.
    const WordListReading reading = readWordList(std::string(builtInWordList()));
    ASSERT_FALSE(reading.fault.has_value());
    EXPECT_EQ(wordsOf(reading.words), lines);
    // The compiled-in list must also meet the stricter rules checked in the next test.
    EXPECT_TRUE(isShippableWordList(builtInWordList()));
}

// What the compiled-in list is held to, checked when the game is built.
TEST(BuiltInWordList, ShippableListsAreSortedPlainWordsOfFourToTwelveLetters) {
    // Two words are accepted at both ends of the length range: four letters and twelve letters.
    EXPECT_TRUE(isShippableWordList("chat\nchien\n"));
    EXPECT_TRUE(isShippableWordList("abcd\nabcdefghijkl\n"));
    // In order, the refused lists are: empty, a single word, two words out of order, a word given
    // twice, three letters, thirteen letters, no final line end, a capital, an accented letter, a
    // hyphen, and CR LF line ends.
    for (const char* refused : {"", "chat\n", "chien\nchat\n", "chat\nchat\n", "chat\nchi\n",
                                "chat\nabcdefghijklm\n", "chat\nchien", "chat\nChien\n",
                                "chat\nch\xC3\xA9ri\n", "chat\nchi-en\n", "chat\r\nchien\r\n"}) {
        // The refused list is printed with its escapes, so a failing row can be told apart from
        // the others.
        EXPECT_FALSE(isShippableWordList(refused)) << testing::PrintToString(refused);
    }
}

} // namespace
} // namespace pendu
