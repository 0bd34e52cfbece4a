#pragma once

#include <cstddef>
#include <string_view>

namespace pendu {

// The list of words that ships with the game, data/mots.txt, compiled into
// the program by the build: one word a line, each line ended by LF.
std::string_view builtInWordList();

// What the shipped list must be for the game alone to keep its promises:
// words of 4 to 12 letters a to z, so that every letter can be guessed as
// typed; in strictly increasing order, so that no word is there twice; and
// at least two of them, so that no word is drawn twice in a row.
constexpr bool isShippableWordList(std::string_view text) {
    std::size_t words = 0;
    std::string_view previous;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos || end < 4 || end > 12) {
            return false;
        }
        const std::string_view word = text.substr(0, end);
        for (const char letter : word) {
            if (letter < 'a' || letter > 'z') {
                return false;
            }
        }
        if (words > 0 && !(previous < word)) {
            return false;
        }
        previous = word;
        ++words;
        text.remove_prefix(end + 1);
    }
    return words >= 2;
}

} // namespace pendu
