// The reading of a date as a player writes it.
#include "calendar/date.h"

namespace pendu {
namespace {

// The number written by the digits of text, or -1 if one is not a digit.
std::int32_t digitsValue(std::string_view text) {
    std::int32_t value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') {
            return -1;
        }
        value = value * 10 + (digit - '0');
    }
    return value;
}

} // namespace

std::optional<Date> readDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    return calendarDate(digitsValue(text.substr(0, 4)), digitsValue(text.substr(5, 2)),
                        digitsValue(text.substr(8, 2)));
}

} // namespace pendu
