// The Windows console's colours given back when the process is ended from
// outside (Ctrl-C, Ctrl-Break, the window closed): the control handler
// called as Windows calls it, on the test's own console. Without a console
// (its output redirected) the test is skipped, unless PENDU_TEST_CONSOLE
// says there must be one: CTest runs it on a pseudo-terminal, where Wine
// gives a program a console.
#include "platform/platform.h"
#include "platform/windows_console.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace pendu::platform {
namespace {

// The console's attribute now, or -1 without a console.
int attributeOf(HANDLE output) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    return GetConsoleScreenBufferInfo(output, &info) != 0 ? info.wAttributes : -1;
}

// Tests on the test's own console: skipped without one, or failed where
// there must be one.
class OnAConsole : public testing::Test {
  protected:
    void SetUp() override {
        output_ = GetStdHandle(STD_OUTPUT_HANDLE);
        atStart_ = attributeOf(output_);
        if (atStart_ < 0) {
            constexpr const char* noConsole = "no console: standard output is redirected";
            if (std::getenv("PENDU_TEST_CONSOLE") != nullptr) {
                FAIL() << noConsole;
            }
            GTEST_SKIP() << noConsole;
        }
    }
    void TearDown() override {
        restoreOnControlEvents(nullptr);
        if (atStart_ >= 0) {
            SetConsoleTextAttribute(output_, static_cast<WORD>(atStart_));
        }
    }

    HANDLE output_ = nullptr;
    int atStart_ = -1;
};

struct EventCase : test::NamedCase {
    DWORD event;
};

class ControlEvents : public OnAConsole, public testing::WithParamInterface<EventCase> {};

TEST_P(ControlEvents, GiveTheConsoleItsColoursBackForGoodAndLetTheProcessEnd) {
    WindowsConsole game(output_, true);
    game.setColour(TextColour::Yellow);
    ASSERT_EQ(attributeOf(output_), static_cast<int>(TextColour::Yellow));
    restoreOnControlEvents(&game);
    // FALSE: the next handler, the system's, ends the process.
    EXPECT_FALSE(onControlEvent(GetParam().event));
    EXPECT_EQ(attributeOf(output_), atStart_);
    // The game's thread, a moment late, changes nothing any more.
    game.setColour(TextColour::LightRed);
    EXPECT_EQ(attributeOf(output_), atStart_);
}

INSTANTIATE_TEST_SUITE_P(Events, ControlEvents,
                         testing::Values(EventCase{{"CtrlC"}, CTRL_C_EVENT},
                                         EventCase{{"CtrlBreak"}, CTRL_BREAK_EVENT},
                                         EventCase{{"ConsoleClosed"}, CTRL_CLOSE_EVENT},
                                         EventCase{{"LogOff"}, CTRL_LOGOFF_EVENT},
                                         EventCase{{"ShutDown"}, CTRL_SHUTDOWN_EVENT}),
                         test::caseName);

// Before the game has a console, or with none, the handler only lets the
// process end.
TEST(ControlEventsWithoutAConsole, LetTheProcessEnd) {
    restoreOnControlEvents(nullptr);
    EXPECT_FALSE(onControlEvent(CTRL_C_EVENT));
}

// The game's own console, as the game starts on it: the handler is in
// place, and gives back the console the game draws on.
using GamesConsole = OnAConsole;

TEST_F(GamesConsole, IsGivenBackByTheHandlerInPlace) {
    _putenv("NO_COLOR=");
    const StandardStreams standard = openStandardStreams();
    ASSERT_EQ(standard.screen.kind, ScreenKind::WindowsConsole);
    standard.screen.native->setColour(TextColour::Yellow);
    ASSERT_EQ(attributeOf(output_), static_cast<int>(TextColour::Yellow));
    EXPECT_FALSE(onControlEvent(CTRL_CLOSE_EVENT));
    EXPECT_EQ(attributeOf(output_), atStart_);
    // Taken out again, which only succeeds for a handler in place.
    EXPECT_TRUE(SetConsoleCtrlHandler(onControlEvent, FALSE)) << "no handler in place";
}

// NO_COLOR: the console keeps its own colours all along.
using ConsoleWithoutColours = OnAConsole;

TEST_F(ConsoleWithoutColours, NeverChangesTheAttribute) {
    WindowsConsole game(output_, false);
    for (const TextColour colour : {TextColour::LightGreen, TextColour::Yellow}) {
        game.setColour(colour);
        EXPECT_EQ(attributeOf(output_), atStart_);
    }
}

} // namespace
} // namespace pendu::platform
