#include "words/deck.h"

#include <cassert>
#include <limits>
#include <numeric>
#include <utility>

namespace pendu {

Deck makeDeck(std::size_t wordCount, std::uint64_t seed,
              platform::LargeVector<std::uint32_t> memory) {
    assert(wordCount > 0 && wordCount <= std::numeric_limits<std::uint32_t>::max());
    Deck deck;
    deck.cards = std::move(memory);
    deck.cards.resize(wordCount);
    std::iota(deck.cards.begin(), deck.cards.end(), std::uint32_t{0});
    deck.generator.seed(seed);
    return deck;
}

std::uint64_t unforeseeableSeed() {
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
}

std::size_t drawWord(Deck& deck) {
    platform::LargeVector<std::uint32_t>& cards = deck.cards;
    if (deck.dealt == cards.size()) {
        deck.dealt = 0;
        deck.reshuffled = true;
    }
    // The shuffle is done as the cards are dealt (Fisher-Yates, one step a
    // draw): each card drawn is one of those left, at random, so a million
    // words cost nothing before the first game. The last card of a round
    // stays at the bottom: at the first draw of the next round it is left
    // out, which keeps every order that does not start with it equally
    // likely.
    std::size_t highest = cards.size() - 1;
    if (deck.dealt == 0 && deck.reshuffled && cards.size() >= 2) {
        --highest;
    }
    std::uniform_int_distribution<std::size_t> pick(deck.dealt, highest);
    std::swap(cards[deck.dealt], cards[pick(deck.generator)]);
    return cards[deck.dealt++];
}

} // namespace pendu
