#pragma once

// A day of the calendar, as a player writes it (AAAA-MM-JJ) and as a count
// of days, with nothing of the C++ library's clocks or time zones: the same
// integers on every system.
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace pendu {

// A date of the Gregorian calendar, carried back before its adoption as
// ISO 8601 does; month 1 to 12, day 1 to the month's last.
struct Date {
    std::int32_t year = 1970;
    std::int32_t month = 1;
    std::int32_t day = 1;
    friend constexpr auto operator<=>(const Date&, const Date&) = default;
};

constexpr bool isLeapYear(std::int32_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The number of days of a month (1 to 12) of the year.
constexpr std::int32_t daysInMonth(std::int32_t year, std::int32_t month) {
    constexpr std::int32_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// The days from 1970-01-01 to the date, negative before it: consecutive
// dates give consecutive numbers, so that a difference of two is the days
// between them.
constexpr std::int32_t daysSinceEpoch(Date date) {
    // The year counted from March, so that a leap day comes last, in eras
    // of 400 years, which all have the same days (146,097).
    const std::int32_t year = date.month <= 2 ? date.year - 1 : date.year;
    const std::int32_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int32_t yearOfEra = year - era * 400;
    const std::int32_t monthFromMarch = date.month > 2 ? date.month - 3 : date.month + 9;
    const std::int32_t dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
    const std::int32_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719,468 days from 0000-03-01, where the first era starts, to 1970-01-01.
    return era * 146'097 + dayOfEra - 719'468;
}
static_assert(daysSinceEpoch({1970, 1, 1}) == 0);
static_assert(daysSinceEpoch({2000, 3, 1}) - daysSinceEpoch({2000, 2, 28}) == 2);

// The date of that year, month and day, if it is one of the calendar, of
// a year of four digits (0 to 9999): 2028-02-29 is, 2027-02-29 is not.
constexpr std::optional<Date> calendarDate(std::int32_t year, std::int32_t month,
                                           std::int32_t day) {
    if (year < 0 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month)) {
        return std::nullopt;
    }
    return Date{year, month, day};
}

// The date written AAAA-MM-JJ (four digits, two, two, as ISO 8601 writes
// it), if it is one of the calendar.
std::optional<Date> readDate(std::string_view text);

} // namespace pendu
