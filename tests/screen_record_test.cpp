// The record a stopped game redraws its terminal from.
#include "console/screen_record.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pendu {
namespace {

const std::string green = "\x1b[0;92;40m";
const std::string cyan = "\x1b[0;96;40m";
const std::string magenta = "\x1b[0;95;40m";
const std::string yellow = "\x1b[0;93;40m";
const std::string clear = "\x1b[H\x1b[2J";

struct RecordCase : test::NamedCase {
    std::vector<std::string> writes;
    std::string screen;
    std::string openLineColour;
    std::string openLine;
};

class Recording : public testing::TestWithParam<RecordCase> {};

TEST_P(Recording, KeepsWhatTheScreenShowsSinceItsLastClear) {
    ScreenRecord record;
    for (const std::string& bytes : GetParam().writes) {
        record.add(bytes);
    }
    EXPECT_EQ(record.screen(), GetParam().screen);
    EXPECT_EQ(record.openLineColour(), GetParam().openLineColour);
    EXPECT_EQ(record.openLine(), GetParam().openLine);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Recording,
    testing::Values(RecordCase{{"NothingWritten"}, {}, "", "", ""},
                    RecordCase{{"TextBeforeAnyClear"}, {"ab\ncd"}, "ab\ncd", "", "cd"},
                    // The mask line after a clear has no colour of its own: the record
                    // must set the one the terminal had.
                    RecordCase{{"ClearStartsAgainInTheColourSetThen"},
                               {yellow + "ancien\n" + clear + "_ _ \n" + magenta + "Votre : "},
                               yellow + clear + "_ _ \n" + magenta + "Votre : ",
                               yellow,
                               magenta + "Votre : "},
                    RecordCase{{"SequencesSplitAcrossWrites"},
                               {"\x1b[0;9", "2;40mx\x1b[H\x1b", "[2", "Jy"},
                               green + clear + "y",
                               green,
                               "y"},
                    RecordCase{{"OpenLineTakesTheColourOfItsStart"},
                               {clear + cyan + "c _ \n" + yellow + "\n" + magenta + "Votre : "},
                               clear + cyan + "c _ \n" + yellow + "\n" + magenta + "Votre : ",
                               yellow,
                               magenta + "Votre : "},
                    RecordCase{{"OtherSequencesAreKeptButChangeNothing"},
                               {"\x1b[?1049h" + clear + "\x1b[5;3Hx"},
                               clear + "\x1b[5;3Hx",
                               "",
                               "\x1b[5;3Hx"},
                    RecordCase{
                        {"EraseOfALineIsNotAClear"}, {"a\x1b[2Kb"}, "a\x1b[2Kb", "", "a\x1b[2Kb"}),
    test::caseName);

TEST(RecordingPastCapacity, KeepsTheOpenLineInItsColour) {
    ScreenRecord record;
    record.add(clear + cyan);
    for (std::size_t line = 0; line < ScreenRecord::capacity; ++line) {
        record.add("_ _ _ \n");
    }
    record.add(magenta + "Votre : ");
    const std::string_view screen = record.screen();
    EXPECT_LE(screen.size(), ScreenRecord::capacity);
    EXPECT_EQ(screen.substr(0, cyan.size()), cyan);
    EXPECT_TRUE(screen.ends_with("_ _ _ \n" + magenta + "Votre : "));
    EXPECT_EQ(record.openLineColour(), cyan);
    EXPECT_EQ(record.openLine(), magenta + "Votre : ");
}

TEST(RecordingPastCapacity, DropsAnOpenLineLongerThanItselfUntilItEnds) {
    ScreenRecord record;
    record.add(clear + yellow + "Non ");
    record.add(std::string(2 * ScreenRecord::capacity, 'a'));
    EXPECT_EQ(record.screen(), yellow);
    EXPECT_EQ(record.openLine(), "");
    record.add("a n'est pas la bonne reponse\n" + magenta + "Votre : ");
    EXPECT_EQ(record.screen(), yellow + magenta + "Votre : ");
    EXPECT_EQ(record.openLineColour(), yellow);
    EXPECT_EQ(record.openLine(), magenta + "Votre : ");
}

} // namespace
} // namespace pendu
