#include "console/console.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace pendu {
namespace {

using namespace std::string_literals;

std::vector<std::string> readAllTokens(const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    Console console(in, out, ScreenKind::Plain);
    std::vector<std::string> tokens;
    while (std::optional<std::string> token = console.readToken()) {
        tokens.push_back(*token);
    }
    return tokens;
}

struct TokenCase {
    const char* name;
    // Names the case in test listings instead of a dump of its bytes.
    friend void PrintTo(const TokenCase& testCase, std::ostream* os) { *os << testCase.name; }
    std::string input;
    std::vector<std::string> tokens;
};

class TokenReading : public testing::TestWithParam<TokenCase> {};

TEST_P(TokenReading, SplitsExactlyAtTheSixWhitespaceBytes) {
    EXPECT_EQ(readAllTokens(GetParam().input), GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, TokenReading,
    testing::Values(TokenCase{"Empty", "", {}}, TokenCase{"OnlyWhitespace", " \t\n\v\f\r", {}},
                    TokenCase{"Blank", "un deux", {"un", "deux"}},
                    TokenCase{"Tab", "un\tdeux", {"un", "deux"}},
                    TokenCase{"LineFeed", "un\ndeux", {"un", "deux"}},
                    TokenCase{"VerticalTab", "un\vdeux", {"un", "deux"}},
                    TokenCase{"FormFeed", "un\fdeux", {"un", "deux"}},
                    TokenCase{"CarriageReturn", "un\rdeux", {"un", "deux"}},
                    TokenCase{"NulBelongsToTheToken", "a\0b"s, {"a\0b"s}},
                    TokenCase{"ControlBytesBelongToTheToken", "\x01\x1f\x7f", {"\x01\x1f\x7f"}},
                    // 0x85 and 0xA0 are spaces in some locales, never here.
                    TokenCase{"HighBytesBelongToTheToken",
                              "caf\xc3\xa9\x85\xa0\xff",
                              {"caf\xc3\xa9\x85\xa0\xff"}},
                    TokenCase{"TwoTokensOnOneLine", "chat chien\n", {"chat", "chien"}},
                    TokenCase{"EmptyLinesAndBlanksBefore", "\n\n  \t\n\r\nmot\n", {"mot"}},
                    TokenCase{"TokenEndsAtEndOfInput", "mot", {"mot"}},
                    TokenCase{"EndOfInputInsideWhitespace", "mot \n\t ", {"mot"}},
                    TokenCase{"RunsOfMixedWhitespace", " \t a \r\n\f b\v\v", {"a", "b"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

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

TEST(ReadChar, TakesTheWhitespaceThatEndedTheTokenAndNothingMore) {
    std::istringstream in("mot\n \nsuite");
    std::ostringstream out;
    Console console(in, out, ScreenKind::Plain);
    EXPECT_EQ(console.readToken(), "mot");
    EXPECT_TRUE(console.readChar()); // the line feed after "mot"
    EXPECT_TRUE(console.readChar()); // the blank
    EXPECT_EQ(in.rdbuf()->sgetc(), '\n');
    EXPECT_EQ(console.readToken(), "suite");
    EXPECT_FALSE(console.readChar());
    EXPECT_FALSE(console.readChar());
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
    EXPECT_FALSE(console.readChar());
    EXPECT_EQ(watchingInput.shownAtEachRead,
              (std::vector<std::string>{"ligne\ninvite : ", // looking for the token
                                        "ligne\ninvite : ", // looking for its end
                                        "ligne\ninvite : >"}));
}

struct ScreenCase {
    ScreenKind kind;
    std::string clear;
    std::string green;
    std::string cyan;
    std::string red;
    std::string magenta;
    std::string yellow;
    std::string finishAfterOpenLine;
    friend void PrintTo(const ScreenCase& testCase, std::ostream* os) {
        *os << (testCase.kind == ScreenKind::Plain ? "Plain" : "Ansi");
    }
};

class ScreenEffects : public testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenEffects, ClearAndColoursWriteExactlyTheirSequences) {
    const ScreenCase& expected = GetParam();
    std::istringstream in;
    std::ostringstream out;
    Console console(in, out, expected.kind);
    const auto effect = [&](auto action) {
        out.str("");
        action();
        return out.str();
    };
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
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ScreenEffects,
    testing::Values(ScreenCase{ScreenKind::Plain, "", "", "", "", "", "", "\n"},
                    ScreenCase{ScreenKind::Ansi, "\x1b[H\x1b[2J\x1b[3J", "\x1b[0;92;40m",
                               "\x1b[0;96;40m", "\x1b[0;91;40m", "\x1b[0;95;40m", "\x1b[0;93;40m",
                               "\n\x1b[0m"}),
    [](const auto& testCase) {
        return testCase.param.kind == ScreenKind::Plain ? std::string("Plain")
                                                        : std::string("Ansi");
    });

TEST(Finish, ClearedScreenLeavesNoLineToClose) {
    std::istringstream in;
    std::ostringstream out;
    Console console(in, out, ScreenKind::Ansi);
    console.write("secret");
    console.clearScreen();
    console.finish();
    EXPECT_EQ(out.str(), "secret\x1b[H\x1b[2J\x1b[3J\x1b[0m");
}

} // namespace
} // namespace pendu
