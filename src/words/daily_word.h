#pragma once

// The word of each day: the same for a date on every system and in every
// run, from a schedule kept as data (data/mots-du-jour.txt, line N the word
// of day N), which the build checks against the list that ships and
// compiles in (cmake/daily_words.cmake). Only whole numbers decide it.
#include "calendar/date.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace pendu {

// The day of number 1, the first that has a word.
inline constexpr Date firstDay{2026, 12, 1};

// The number of the day of a date: 1 on the first day, one more each day
// after it; 0 or less before the first day, which has no word.
constexpr std::int32_t dayNumber(Date date) {
    return daysSinceEpoch(date) - daysSinceEpoch(firstDay) + 1;
}

// The schedule: the word of each day from the first, as its place in the
// list that ships (builtInWordList()), each word once.
std::span<const std::uint16_t> scheduledWordPlaces();

// The word of the day of that number (1 or more). Past the schedule's last
// day, the days take its words again from its first.
std::string_view wordOfDay(std::int32_t number);

} // namespace pendu
