#pragma once

#include "platform/platform.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace pendu {

// The order in which a game alone draws the words of its list: a shuffled
// deck of their indexes, dealt one by one and shuffled again once used up,
// so that no word comes back before every other has been drawn. The first
// word of a new round is never the last of the one before, so that no word
// is drawn twice in a row (with two words or more).
struct Deck {
    platform::LargeVector<std::uint32_t> cards; // four bytes a word: a million words cost 4 MB
    std::size_t dealt = 0;                      // of this round's cards
    bool reshuffled = false;
    std::mt19937_64 generator;
};

// A deck of the indexes 0 to wordCount - 1 (at least one word, fewer than
// 2^32), its draws decided by the seed. Its cards are laid in the memory
// given, whatever it holds, where it has room for them: memory already
// used costs no new pages.
Deck makeDeck(std::size_t wordCount, std::uint64_t seed,
              platform::LargeVector<std::uint32_t> memory = {});

// A seed no one can foresee, from std::random_device: two games never
// draw the same order.
std::uint64_t unforeseeableSeed();

// The index of the next word. Each order of a round is equally likely.
std::size_t drawWord(Deck& deck);

} // namespace pendu
