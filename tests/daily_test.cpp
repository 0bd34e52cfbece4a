// The word of each day: the dates a player writes, the days between them,
// the schedule as the build compiled it in, and the day's game, which is a
// game alone on that word.
#include "calendar/date.h"
#include "game/game_loop.h"
#include "test_support.h"
#include "words/daily_word.h"
#include "words/deck.h"
#include "words/word_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace pendu {

// A date as a player writes it, in failures.
void PrintTo(const Date& date, std::ostream* os) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(date.year),
                  static_cast<int>(date.month), static_cast<int>(date.day));
    *os << text;
}

namespace {

struct DateCase : test::NamedCase {
    std::string_view text;
    std::optional<Date> date;
};

class DateReading : public testing::TestWithParam<DateCase> {};

TEST_P(DateReading, TakesExactlyTheDaysOfTheCalendarWrittenAaaaMmJj) {
    EXPECT_EQ(readDate(GetParam().text), GetParam().date);
}

const DateCase dateCases[] = {
    {{"first_day"}, "2026-12-01", Date{2026, 12, 1}},
    {{"last_of_a_year"}, "2027-12-31", Date{2027, 12, 31}},
    {{"last_of_a_thirty_day_month"}, "2027-04-30", Date{2027, 4, 30}},
    {{"leap_day_of_a_year_of_four"}, "2028-02-29", Date{2028, 2, 29}},
    {{"leap_day_of_a_year_of_four_hundred"}, "2000-02-29", Date{2000, 2, 29}},
    {{"first_of_year_zero"}, "0000-01-01", Date{0, 1, 1}},
    {{"last_of_year_9999"}, "9999-12-31", Date{9999, 12, 31}},
    {{"february_30"}, "2027-02-30", std::nullopt},
    {{"leap_day_of_a_common_year"}, "2027-02-29", std::nullopt},
    {{"leap_day_of_a_century_year"}, "1900-02-29", std::nullopt},
    {{"leap_day_of_2100"}, "2100-02-29", std::nullopt},
    {{"april_31"}, "2027-04-31", std::nullopt},
    {{"day_32"}, "2027-01-32", std::nullopt},
    {{"day_0"}, "2027-01-00", std::nullopt},
    {{"month_0"}, "2027-00-10", std::nullopt},
    {{"month_13"}, "2027-13-01", std::nullopt},
    {{"a_word"}, "demain", std::nullopt},
    {{"empty"}, "", std::nullopt},
    {{"month_of_one_digit"}, "2027-1-05", std::nullopt},
    {{"day_of_one_digit"}, "2027-01-5", std::nullopt},
    {{"year_of_five_digits"}, "12027-01-05", std::nullopt},
    {{"year_of_two_digits"}, "27-01-05", std::nullopt},
    {{"slashes"}, "2027/01/05", std::nullopt},
    {{"no_dashes"}, "20270105", std::nullopt},
    {{"day_month_year"}, "05-01-2027", std::nullopt},
    {{"blank_before"}, " 2027-01-05", std::nullopt},
    {{"blank_after"}, "2027-01-05 ", std::nullopt},
    {{"line_end_after"}, "2027-01-05\n", std::nullopt},
    {{"a_time_after"}, "2027-01-05T12", std::nullopt},
    {{"signed_year"}, "+027-01-05", std::nullopt},
    {{"signed_month"}, "2027--1-05", std::nullopt},
    {{"letter_for_a_digit"}, "2027-0a-05", std::nullopt},
    {{"digit_of_another_script"}, "2027-01-\xD9\xA5", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Cases, DateReading, testing::ValuesIn(dateCases), test::caseName);

TEST(Calendar, LeapYearsAreThoseOfFourButNotOfAHundredUnlessOfFourHundred) {
    for (const std::int32_t year : {1996, 2000, 2024, 2028, 2400}) {
        EXPECT_TRUE(isLeapYear(year)) << year;
    }
    for (const std::int32_t year : {1900, 2026, 2027, 2100, 2200, 2300}) {
        EXPECT_FALSE(isLeapYear(year)) << year;
    }
}

// What a system's clock gives is taken only as a date of four-digit years.
TEST(Calendar, DatesFromNumbersAreThoseOfTheCalendarInYearsOfFourDigits) {
    EXPECT_EQ(calendarDate(2028, 2, 29), (Date{2028, 2, 29}));
    EXPECT_EQ(calendarDate(0, 1, 1), (Date{0, 1, 1}));
    EXPECT_EQ(calendarDate(9999, 12, 31), (Date{9999, 12, 31}));
    EXPECT_EQ(calendarDate(2027, 2, 29), std::nullopt);
    EXPECT_EQ(calendarDate(2027, 13, 1), std::nullopt);
    EXPECT_EQ(calendarDate(10000, 1, 1), std::nullopt);
    EXPECT_EQ(calendarDate(-1, 12, 31), std::nullopt);
}

std::string written(Date date) {
    std::ostringstream text;
    PrintTo(date, &text);
    return text.str();
}

// Every day of a thousand years, walked one after the other: each is read
// back from its text, the day after each month's last is not, and each
// counts one more than the day before; the counts at a few dates are those
// of another calendar (Python's datetime), so that a month of the wrong
// length shows.
TEST(Calendar, EveryDayOfAThousandYearsIsReadAndCountedOneAfterAnother) {
    const std::vector<std::pair<Date, std::int32_t>> anchors = {
        {{1600, 1, 1}, -135'140}, {{1969, 12, 31}, -1},    {{1970, 1, 1}, 0},
        {{2000, 1, 1}, 10'957},   {{2026, 12, 1}, 20'788}, {{2600, 12, 31}, 230'467},
    };
    std::int32_t previous = daysSinceEpoch({1600, 1, 1}) - 1;
    std::size_t anchorsMet = 0;
    for (std::int32_t year = 1600; year <= 2600; ++year) {
        for (std::int32_t month = 1; month <= 12; ++month) {
            const std::int32_t last = daysInMonth(year, month);
            for (std::int32_t day = 1; day <= last; ++day) {
                const Date date{year, month, day};
                const std::int32_t count = daysSinceEpoch(date);
                ASSERT_EQ(readDate(written(date)), date) << written(date);
                ASSERT_EQ(count, previous + 1) << written(date);
                previous = count;
                for (const auto& [anchor, expected] : anchors) {
                    if (anchor == date) {
                        EXPECT_EQ(count, expected) << written(date);
                        ++anchorsMet;
                    }
                }
            }
            ASSERT_EQ(readDate(written({year, month, last + 1})), std::nullopt)
                << written({year, month, last + 1});
        }
    }
    EXPECT_EQ(anchorsMet, anchors.size());
    EXPECT_EQ(daysSinceEpoch({9999, 12, 31}), 2'932'896);
    EXPECT_EQ(daysSinceEpoch({1, 1, 1}), -719'162);
}

TEST(DayNumbers, TheFirstDayIsOneAndEachDayAfterItOneMore) {
    EXPECT_EQ(dayNumber(firstDay), 1);
    EXPECT_EQ(dayNumber({2026, 12, 31}), 31);
    EXPECT_EQ(dayNumber({2027, 1, 1}), 32);
    EXPECT_EQ(dayNumber({2027, 12, 1}), 366);
    EXPECT_EQ(dayNumber({2028, 12, 1}), 732); // over 2028-02-29
    EXPECT_EQ(dayNumber({2026, 11, 30}), 0);
    EXPECT_LT(dayNumber({0, 1, 1}), 0);
    EXPECT_GT(dayNumber({9999, 12, 31}), 0);
}

// These days were given their words once and for all: the schedule only
// grows at its end, and a change that moves a day that has been played
// fails here.
TEST(DailyWords, DaysKeepTheWordsTheyWereGiven) {
    const std::vector<std::pair<Date, std::string_view>> pinned = {
        {{2026, 12, 1}, "banque"},
        {{2026, 12, 2}, "sentier"},
        {{2026, 12, 31}, "espadrille"},
        {{2027, 1, 1}, "auteur"},
        {{2028, 2, 29}, "course"},
        {{2029, 7, 14}, "clown"},
        {{2032, 3, 26}, "genou"},
        // The schedule's last day is followed by its first word again.
        {{2032, 3, 27}, "banque"},
    };
    for (const auto& [date, word] : pinned) {
        EXPECT_EQ(wordOfDay(dayNumber(date)), word) << written(date);
    }
}

std::vector<std::string> linesOf(const char* path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// Line N of data/mots-du-jour.txt is the word of day N, a word of the list
// that ships.
TEST(DailyWords, EachDayHasItsLineOfTheScheduleAWordOfTheList) {
    const std::vector<std::string> days = linesOf(PENDU_DAILY_WORDS);
    std::set<std::string> listed;
    for (const std::string& line : linesOf(PENDU_WORD_LIST)) {
        if (!line.empty() && line[0] != '#') {
            listed.insert(line);
        }
    }
    ASSERT_EQ(days.size(), scheduledWordPlaces().size());
    for (std::size_t day = 1; day <= days.size(); ++day) {
        const std::string& word = days[day - 1];
        EXPECT_EQ(wordOfDay(static_cast<std::int32_t>(day)), word) << "day " << day;
        EXPECT_EQ(listed.count(word), 1u) << "day " << day << ": " << word;
    }
}

// Walked date by date: no word comes twice from the first day to the
// schedule's last, which is five years on at least.
TEST(DailyWords, NoWordComesTwiceWithinTheFirstFiveYears) {
    ASSERT_GE(scheduledWordPlaces().size(), static_cast<std::size_t>(dayNumber({2031, 12, 1})));
    std::set<std::string_view> words;
    std::vector<std::string_view> firstYear;
    Date date = firstDay;
    for (std::size_t day = 1; day <= scheduledWordPlaces().size(); ++day) {
        const std::string_view word = wordOfDay(dayNumber(date));
        EXPECT_TRUE(words.insert(word).second) << written(date) << ": " << word;
        if (day <= 366) {
            firstYear.push_back(word);
        }
        date = date.day < daysInMonth(date.year, date.month)
                   ? Date{date.year, date.month, date.day + 1}
               : date.month < 12 ? Date{date.year, date.month + 1, 1}
                                 : Date{date.year + 1, 1, 1};
    }
    EXPECT_EQ(std::set<std::string_view>(firstYear.begin(), firstYear.end()).size(), 366u);
}

// The day's game shows what a game alone on a list of that one word shows,
// on every kind of screen, and ends after its pause, the input after it
// left unread.
TEST(DailyGame, IsTheGameAloneOnTheDaysWordForOneGame) {
    const std::string input = "b\nz\nbanque\n\nchat\nc\nchat\n\n";
    for (const ScreenKind kind :
         {ScreenKind::Plain, ScreenKind::Ansi, ScreenKind::AnsiNoColour, ScreenKind::Dumb}) {
        const WordListReading reading = readWordList("banque\n");
        Deck deck = makeDeck(1, 1);
        const std::string alone = test::playedOut(
            input, kind, [&](Console& console) { GameLoop(console, reading.words, deck, 1); });
        const std::string daily = test::playedOut(
            input, kind, [](Console& console) { playOneGameAlone(console, "banque"); });
        EXPECT_EQ(daily, alone) << static_cast<int>(kind);
        EXPECT_EQ(test::withoutSequences(daily).find("chat"), std::string::npos);
    }
}

} // namespace
} // namespace pendu
