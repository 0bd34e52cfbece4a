// The word of a day, found in the list that ships from its place.
#include "words/daily_word.h"

#include "words/built_in_words.h"

#include <cassert>

namespace pendu {

std::string_view wordOfDay(std::int32_t number) {
    assert(number >= 1);
    const std::span<const std::uint16_t> places = scheduledWordPlaces();
    const std::size_t place = places[static_cast<std::size_t>(number - 1) % places.size()];
    // One word a line, each ended by LF, as built_in_words.h says.
    std::string_view list = builtInWordList();
    for (std::size_t skipped = 0; skipped < place; ++skipped) {
        list.remove_prefix(list.find('\n') + 1);
    }
    return list.substr(0, list.find('\n'));
}

} // namespace pendu
