#include "console/console.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace pendu {
namespace {

using namespace std::string_literals;

std::vector<std::string> readAllTokens(const std::string& input) {
    test::MemoryConsole memory(input);
    std::vector<std::string> tokens;
    while (std::optional<std::string> token = memory.console.readToken()) {
        tokens.push_back(*token);
    }
    return tokens;
}

struct TokenCase : test::NamedCase {
    std::string input;
    std::vector<std::string> tokens;
};

class TokenReading : public testing::TestWithParam<TokenCase> {};

TEST_P(TokenReading, SplitsExactlyAtTheSixWhitespaceBytes) {
    EXPECT_EQ(readAllTokens(GetParam().input), GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, TokenReading,
    testing::Values(TokenCase{{"Empty"}, "", {}}, TokenCase{{"OnlyWhitespace"}, " \t\n\v\f\r", {}},
                    TokenCase{{"Blank"}, "un deux", {"un", "deux"}},
                    TokenCase{{"Tab"}, "un\tdeux", {"un", "deux"}},
                    TokenCase{{"LineFeed"}, "un\ndeux", {"un", "deux"}},
                    TokenCase{{"VerticalTab"}, "un\vdeux", {"un", "deux"}},
                    TokenCase{{"FormFeed"}, "un\fdeux", {"un", "deux"}},
                    TokenCase{{"CarriageReturn"}, "un\rdeux", {"un", "deux"}},
                    TokenCase{{"NulBelongsToTheToken"}, "a\0b"s, {"a\0b"s}},
                    TokenCase{{"ControlBytesBelongToTheToken"}, "\x01\x1f\x7f", {"\x01\x1f\x7f"}},
                    // 0x85 and 0xA0 are spaces in some locales, never here.
                    TokenCase{{"HighBytesBelongToTheToken"},
                              "caf\xc3\xa9\x85\xa0\xff",
                              {"caf\xc3\xa9\x85\xa0\xff"}},
                    TokenCase{{"TwoTokensOnOneLine"}, "chat chien\n", {"chat", "chien"}},
                    TokenCase{{"EmptyLinesAndBlanksBefore"}, "\n\n  \t\n\r\nmot\n", {"mot"}},
                    TokenCase{{"TokenEndsAtEndOfInput"}, "mot", {"mot"}},
                    TokenCase{{"EndOfInputInsideWhitespace"}, "mot \n\t ", {"mot"}},
                    TokenCase{{"RunsOfMixedWhitespace"}, " \t a \r\n\f b\v\v", {"a", "b"}}),
    test::caseName);

// Long tokens are gathered in pieces: around each piece's boundary, every
// byte must come back in its place.
class LongTokens : public testing::TestWithParam<std::size_t> {};

TEST_P(LongTokens, ComeBackWholeAndInOrder) {
    std::string word(GetParam(), '\0');
    for (std::size_t i = 0; i < word.size(); ++i) {
        word[i] = static_cast<char>('!' + i % 89); // never whitespace
    }
    EXPECT_EQ(readAllTokens(" " + word + "\ny"), (std::vector<std::string>{word, "y"}));
    EXPECT_EQ(readAllTokens(word), (std::vector<std::string>{word}));
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongTokens,
                         testing::Values(4095, 4096, 4097, 1 << 20, (1 << 20) + 1, (1 << 20) + 4096,
                                         3 * (1 << 20) + 5));

// What one dropLine takes: the rest of the line, its line feed included,
// and nothing more; a carriage return alone ends no line.
struct DropCase : test::NamedCase {
    std::string input;
    bool dropped;                    // what dropLine returns
    std::vector<std::string> tokens; // what is read after it
};

class DroppingLines : public testing::TestWithParam<DropCase> {};

TEST_P(DroppingLines, TakeTheRestOfTheLineThroughItsLineFeed) {
    test::MemoryConsole memory(GetParam().input);
    EXPECT_EQ(memory.console.dropLine(), GetParam().dropped);
    std::vector<std::string> tokens;
    while (std::optional<std::string> token = memory.console.readToken()) {
        tokens.push_back(*token);
    }
    EXPECT_EQ(tokens, GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DroppingLines,
    testing::Values(DropCase{{"LineFeedAlone"}, "\nmot\n", true, {"mot"}},
                    DropCase{{"WordsLeftOnTheLine"}, " x chien\nmot", true, {"mot"}},
                    DropCase{{"CarriageReturnLineFeed"}, "\r\nmot", true, {"mot"}},
                    DropCase{{"CarriageReturnEndsNoLine"}, "x\ry\nmot", true, {"mot"}},
                    DropCase{{"AnyByteBeforeTheLineFeed"}, "\0\x1b\xff\t\v\f\nmot"s, true, {"mot"}},
                    DropCase{{"OnlyOneLine"}, "\n\nmot", true, {"mot"}},
                    DropCase{{"EndOfInputInTheLine"}, "pas de fin", false, {}},
                    DropCase{{"EndOfInput"}, "", false, {}}),
    test::caseName);

TEST(DroppingLines, EachTakesALineOfItsOwnAfterAToken) {
    test::MemoryConsole memory("mot\n \nsuite");
    Console& console = memory.console;
    EXPECT_EQ(console.readToken(), "mot");
    EXPECT_TRUE(console.dropLine()); // the line feed after "mot"
    EXPECT_TRUE(console.dropLine()); // the blank and its line feed
    EXPECT_EQ(console.readToken(), "suite");
    EXPECT_FALSE(console.dropLine());
    EXPECT_FALSE(console.dropLine());
    EXPECT_EQ(console.readToken(), std::nullopt);
}

// An output buffer that only lets text through when flushed, and an input
// buffer that notes what had been let through when the game asked to read.
class HeldOutput : public std::streambuf {
  public:
    std::string shown;

  protected:
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) {
            held_ += static_cast<char>(c);
        }
        return traits_type::not_eof(c);
    }
    int sync() override {
        shown += held_;
        held_.clear();
        return 0;
    }

  private:
    std::string held_;
};

class WatchingInput : public std::streambuf {
  public:
    WatchingInput(std::string data, const HeldOutput& output)
        : data_(std::move(data)), output_(output) {}
    std::vector<std::string> shownAtEachRead;

  protected:
    int_type underflow() override {
        shownAtEachRead.push_back(output_.shown);
        if (used_) {
            return traits_type::eof();
        }
        used_ = true;
        setg(data_.data(), data_.data(), data_.data() + data_.size());
        return traits_type::to_int_type(data_[0]);
    }

  private:
    std::string data_;
    const HeldOutput& output_;
    bool used_ = false;
};

TEST(Flushing, PromptIsVisibleWhenReadingStartsAndEveryLineEndFlushes) {
    HeldOutput heldOutput;
    WatchingInput watchingInput("a", heldOutput);
    std::ostream out(&heldOutput);
    std::istream in(&watchingInput);
    Console console(in, out, ScreenKind::Plain);

    console.write("ligne");
    EXPECT_EQ(heldOutput.shown, "");
    console.endLine();
    EXPECT_EQ(heldOutput.shown, "ligne\n");

    console.write("invite : ");
    EXPECT_EQ(console.readToken(), "a");
    console.write(">");
    EXPECT_FALSE(console.dropLine());
    EXPECT_EQ(watchingInput.shownAtEachRead,
              (std::vector<std::string>{"ligne\ninvite : ", // looking for the token
                                        "ligne\ninvite : ", // looking for its end
                                        "ligne\ninvite : >"}));
}

// Output whose every write fails, as a pipe whose reader has gone.
class LostOutput : public std::streambuf {
  protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    int sync() override { return -1; }
};

TEST(LostOutput, EndsTheReadingOnceALineCouldNotBeShown) {
    LostOutput lost;
    std::ostream out(&lost);
    std::istringstream in("mot\nautre\n");
    Console console(in, out, ScreenKind::Plain);
    EXPECT_EQ(console.readToken(), "mot");
    console.write("ligne");
    console.endLine();
    EXPECT_EQ(console.readToken(), std::nullopt);
    EXPECT_FALSE(console.dropLine());
}

struct ScreenCase : test::NamedCase {
    ScreenKind kind;
    std::string start;
    std::string clear;
    std::string green;
    std::string cyan;
    std::string red;
    std::string magenta;
    std::string yellow;
    std::string finishAfterOpenLine;
    std::string typed; // how typedBytes is written back
};

// A window title set, a bell, NUL, the last C0 byte, DEL, then bytes no
// terminal acts on: one beyond ASCII and a UTF-8 letter; then the C1
// controls of UTF-8, CSI (which would set a colour) and NEL, beside the
// no-break space, which shares their first byte, and that byte alone.
const std::string typedBytes = "\x1b]0;T\x07x\0\x1f\x7f\x80\xc3\xa9\xc2\x9b"
                               "31m\xc2\x85\xc2\x80\xc2\x9f\xc2\xa0\xc2"s;
const std::string typedInCarets =
    "^[]0;T^Gx^@^_^?\x80\xc3\xa9<U+009B>31m<U+0085><U+0080><U+009F>\xc2\xa0\xc2";

class ScreenEffects : public testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenEffects, EachOperationWritesExactlyItsSequence) {
    const ScreenCase& expected = GetParam();
    test::MemoryConsole memory("", expected.kind);
    Console& console = memory.console;
    const auto effect = [&](auto action) {
        memory.taken();
        action();
        return memory.taken();
    };
    EXPECT_EQ(effect([&] { console.start(); }), expected.start);
    EXPECT_EQ(effect([&] { console.clearScreen(); }), expected.clear);
    EXPECT_EQ(effect([&] { console.setColour(TextColour::LightGreen); }), expected.green);
    EXPECT_EQ(effect([&] { console.setColour(TextColour::LightCyan); }), expected.cyan);
    EXPECT_EQ(effect([&] { console.setColour(TextColour::LightRed); }), expected.red);
    EXPECT_EQ(effect([&] { console.setColour(TextColour::LightMagenta); }), expected.magenta);
    EXPECT_EQ(effect([&] { console.setColour(TextColour::Yellow); }), expected.yellow);
    EXPECT_EQ(effect([&] {
                  console.write("a\0b"s);
                  console.finish();
              }),
              "a\0b"s + expected.finishAfterOpenLine);
    // After a line end nothing is left open to close.
    EXPECT_EQ(effect([&] {
                  console.write("x");
                  console.endLine();
                  console.finish();
              }),
              "x\n" + expected.finishAfterOpenLine.substr(1));
    EXPECT_EQ(effect([&] { console.writeTyped(typedBytes); }), expected.typed);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Kinds, ScreenEffects,
    testing::Values(
        // A transcript keeps every byte as it was typed.
        ScreenCase{{"Plain"}, ScreenKind::Plain, "", "", "", "", "", "", "", "\n", typedBytes},
        ScreenCase{{"Ansi"}, ScreenKind::Ansi, "\x1b[?1049h", "\x1b[H\x1b[2J",
                   "\x1b[0;92;40m", "\x1b[0;96;40m", "\x1b[0;91;40m", "\x1b[0;95;40m",
                   "\x1b[0;93;40m", "\n\x1b[0m\x1b[?1049l", typedInCarets},
        // NO_COLOR: the clears still hide the word.
        ScreenCase{{"AnsiNoColour"}, ScreenKind::AnsiNoColour, "\x1b[?1049h", "\x1b[H\x1b[2J",
                   "", "", "", "", "", "\n\x1b[?1049l", typedInCarets},
        ScreenCase{{"Dumb"}, ScreenKind::Dumb, "", std::string(24, '\n'), "", "", "", "", "",
                   "\n", typedInCarets}),
    test::caseName);
// clang-format on

struct RowsCase : test::NamedCase {
    int (*rows)();
    std::size_t lineEnds;
};

class DumbClear : public testing::TestWithParam<RowsCase> {};

TEST_P(DumbClear, WritesALineEndForEachRowOfTheTerminal) {
    std::istringstream in;
    std::ostringstream out;
    Console console(in, out, Screen{ScreenKind::Dumb, nullptr, GetParam().rows});
    console.clearScreen();
    EXPECT_EQ(out.str(), std::string(GetParam().lineEnds, '\n'));
}

INSTANTIATE_TEST_SUITE_P(Heights, DumbClear,
                         testing::Values(RowsCase{{"FromTheWindow"}, [] { return 50; }, 50},
                                         RowsCase{{"OneRow"}, [] { return 1; }, 1},
                                         RowsCase{{"UnknownIs24"}, [] { return 0; }, 24}),
                         test::caseName);

TEST(Finish, ClearedScreenLeavesNoLineToClose) {
    test::MemoryConsole memory("", ScreenKind::Ansi);
    memory.console.write("secret");
    memory.console.clearScreen();
    memory.console.finish();
    EXPECT_EQ(memory.out.str(), "secret\x1b[H\x1b[2J\x1b[0m\x1b[?1049l");
}

// A native console that notes each call with what had reached the screen
// by then.
class NotingConsole final : public NativeConsole {
  public:
    explicit NotingConsole(const HeldOutput& output) : output_(output) {}
    std::vector<std::string> calls;

    void setColour(TextColour colour) override {
        calls.push_back(output_.shown + "{colour " + std::to_string(static_cast<int>(colour)) +
                        "}");
    }
    void clear() override { calls.push_back(output_.shown + "{cls}"); }
    void restoreColours() override { calls.push_back(output_.shown + "{restore}"); }

  private:
    const HeldOutput& output_;
};

TEST(NativeConsole, EachCallComesAfterEverythingWrittenBeforeIt) {
    HeldOutput heldOutput;
    NotingConsole native(heldOutput);
    std::ostream out(&heldOutput);
    std::istringstream in;
    Console console(in, out, Screen{ScreenKind::WindowsConsole, &native});

    console.write("prompt : ");
    console.clearScreen();
    console.write("ligne");
    console.setColour(TextColour::Yellow);
    console.write("jaune");
    console.writeTyped("\x1b[31m");
    console.finish();
    // At the end the console gets its own colours back, after every text.
    EXPECT_EQ(native.calls, (std::vector<std::string>{"prompt : {cls}", "prompt : ligne{colour 14}",
                                                      "prompt : lignejaune\x1b[31m\n{restore}"}));
    // No byte of a clear or a colour goes into the text, and typed bytes
    // go as they are: the console shows them, it does not obey them.
    EXPECT_EQ(heldOutput.shown, "prompt : lignejaune\x1b[31m\n");
}

} // namespace
} // namespace pendu
