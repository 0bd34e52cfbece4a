// The record a stopped game redraws its terminal from.
#include "console/screen_record.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pendu {
namespace {

// Standard SGR sequences: reset, then a bright foreground (92 green, 96 cyan, 95 magenta, 93
// yellow) on a black background. clear homes the cursor, then erases the whole display.
const std::string green = "\x1b[0;92;40m";
const std::string cyan = "\x1b[0;96;40m";
const std::string magenta = "\x1b[0;95;40m";
const std::string yellow = "\x1b[0;93;40m";
const std::string clear = "\x1b[H\x1b[2J";

// screen is the expected redraw bytes; openLineColour is the colour in force where the last line
// starts; openLine holds the bytes since the last '\n'; holdsScreen tells whether the alternate
// screen is on.
struct RecordCase : test::NamedCase {
    std::vector<std::string> writes;
    std::string screen;
    std::string openLineColour;
    std::string openLine;
    bool holdsScreen = false;
};

class Recording : public testing::TestWithParam<RecordCase> {};

// The writes go in one at a time and in order, so a sequence cut across two writes must still be
// recognised.
TEST_P(Recording, KeepsWhatTheScreenShowsSinceItsLastClear) {
    ScreenRecord record;
    for (const std::string& bytes : GetParam().writes) {
        record.add(bytes);
    }
    EXPECT_EQ(record.screen(), GetParam().screen);
    EXPECT_EQ(record.openLineColour(), GetParam().openLineColour);
    EXPECT_EQ(record.openLine(), GetParam().openLine);
    EXPECT_EQ(record.holdsScreen(), GetParam().holdsScreen);
}

// Before any clear, everything written is kept. A clear drops what came before it, but the colour
// in force then is put back in front. Escape sequences other than colours, clears and the
// alternate screen are kept as bytes and change nothing, and erasing a line (2K) is not a clear.
// Entering the alternate screen (1049h) drops the earlier text but keeps the colour; leaving it
// keeps the bytes but sets holdsScreen back to false.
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
                               {"a\n" + clear + "\x1b[?25l\x1b[5;3Hx"},
                               clear + "\x1b[?25l\x1b[5;3Hx",
                               "",
                               "\x1b[?25l\x1b[5;3Hx"},
                    // The alternate screen starts empty: what came before
                    // is not the game's to draw again.
                    RecordCase{{"EnteringTheAlternateScreenStartsAgain"},
                               {green + "avant\n\x1b[?10", "49hLe jeu"},
                               green + "Le jeu",
                               green,
                               "Le jeu",
                               true},
                    RecordCase{{"LeavingTheAlternateScreenGivesItUp"},
                               {"\x1b[?1049h" + clear + "x\x1b[0m\x1b[?1049l"},
                               clear + "x\x1b[0m\x1b[?1049l",
                               "",
                               "x\x1b[0m\x1b[?1049l",
                               false},
                    RecordCase{
                        {"EraseOfALineIsNotAClear"}, {"a\x1b[2Kb"}, "a\x1b[2Kb", "", "a\x1b[2Kb"}),
    test::caseName);

// Fills the record far past capacity with mask lines written after cyan, then opens a prompt line
// in magenta.
TEST(RecordingPastCapacity, KeepsTheOpenLineInItsColour) {
    ScreenRecord record;
    record.add(clear + cyan);
    // capacity lines of 7 bytes each come to seven times capacity.
    for (std::size_t line = 0; line < ScreenRecord::capacity; ++line) {
        record.add("_ _ _ \n");
    }
    record.add(magenta + "Votre : ");
    const std::string_view screen = record.screen();
    // The oldest lines are dropped, and the clear with them, and the kept text starts with the
    // colour that was in force at its start.
    EXPECT_LE(screen.size(), ScreenRecord::capacity);
    EXPECT_EQ(screen.substr(0, cyan.size()), cyan);
    EXPECT_TRUE(screen.ends_with("_ _ _ \n" + magenta + "Votre : "));
    // The prompt line began after a '\n' written while cyan was set, so cyan stays its colour.
    EXPECT_EQ(record.openLineColour(), cyan);
    EXPECT_EQ(record.openLine(), magenta + "Votre : ");
}

// A long word's feedback fills the record up to the prompt below it, the
// open line when capacity is reached: that line is kept whole.
TEST(RecordingPastCapacity, KeepsAnOpenLineThatCapacityFallsInside) {
    ScreenRecord record;
    const std::string start = clear + cyan;
    const std::string prompt = magenta + "Votre reponse ou une lettre : ";
    const std::size_t before = 5; // bytes of the prompt that still fit
    // start, this line and its '\n' come to capacity minus 5 bytes, so only 5 bytes of the prompt
    // fit; the whole prompt is kept and the long line before it dropped.
    const std::string line(ScreenRecord::capacity - start.size() - before - 1, 'a');
    record.add(start + line + "\n" + prompt);
    EXPECT_EQ(record.openLine(), prompt);
    EXPECT_EQ(record.openLineColour(), cyan);
    EXPECT_EQ(record.screen(), cyan + prompt);
}

// A run of twice capacity 'a's opens a line no record can hold.
TEST(RecordingPastCapacity, DropsAnOpenLineLongerThanItselfUntilItEnds) {
    ScreenRecord record;
    record.add(clear + yellow + "Non ");
    record.add(std::string(2 * ScreenRecord::capacity, 'a'));
    // The oversized open line is dropped, not cut, leaving only the colour it started in.
    EXPECT_EQ(record.screen(), yellow);
    EXPECT_EQ(record.openLine(), "");
    // The rest of the dropped line, up to its '\n', is dropped too; the next line is kept, with
    // yellow as the colour where it starts.
    record.add("a n'est pas la bonne reponse\n" + magenta + "Votre : ");
    EXPECT_EQ(record.screen(), yellow + magenta + "Votre : ");
    EXPECT_EQ(record.openLineColour(), yellow);
    EXPECT_EQ(record.openLine(), magenta + "Votre : ");
}

} // namespace
} // namespace pendu
