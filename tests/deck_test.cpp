// The order of the words of a game alone: each round a shuffle of the
// whole list, never the same word twice in a row, every order as likely.
#include "words/deck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

namespace pendu {
namespace {

std::vector<std::size_t> draws(Deck& deck, std::size_t count) {
    std::vector<std::size_t> drawn;
    for (std::size_t draw = 0; draw < count; ++draw) {
        drawn.push_back(drawWord(deck));
    }
    return drawn;
}

// Each round of the draws holds every index once, and no index follows
// itself, within a round or from one round to the next.
void expectRoundsWithoutRepeats(const std::vector<std::size_t>& drawn, std::size_t words) {
    std::vector<std::size_t> all(words);
    std::iota(all.begin(), all.end(), std::size_t{0});
    for (std::size_t start = 0; start + words <= drawn.size(); start += words) {
        std::vector<std::size_t> round(drawn.begin() + static_cast<std::ptrdiff_t>(start),
                                       drawn.begin() + static_cast<std::ptrdiff_t>(start + words));
        std::sort(round.begin(), round.end());
        EXPECT_EQ(round, all) << "round from draw " << start;
    }
    for (std::size_t draw = 1; draw < drawn.size(); ++draw) {
        EXPECT_NE(drawn[draw], drawn[draw - 1]) << "draw " << draw;
    }
}

TEST(Decks, ThreeWordsNineDrawsEachWordOnceARoundNeverTwiceInARow) {
    for (std::uint64_t seed = 0; seed < 2000; ++seed) {
        Deck deck = makeDeck(3, seed);
        SCOPED_TRACE(seed);
        expectRoundsWithoutRepeats(draws(deck, 9), 3);
        if (HasFailure()) {
            return;
        }
    }
}

TEST(Decks, LongerListsOverManyRounds) {
    for (const std::size_t words : {std::size_t{2}, std::size_t{5}, std::size_t{64}}) {
        Deck deck = makeDeck(words, words);
        SCOPED_TRACE(words);
        expectRoundsWithoutRepeats(draws(deck, words * 40), words);
    }
}

TEST(Decks, OneWordIsDrawnEveryTime) {
    Deck deck = makeDeck(1, 7);
    EXPECT_EQ(draws(deck, 4), std::vector<std::size_t>(4, 0));
}

// Over many seeds, each order of a first round comes about as often, and
// each order of the next round that does not start with the word just
// drawn: a biased shuffle, or one that left a word out, shows here.
TEST(Decks, EveryAllowedOrderIsAsLikely) {
    constexpr int seeds = 12000;
    std::map<std::vector<std::size_t>, int> firstRounds;
    std::map<std::vector<std::size_t>, int> nextRounds; // named from the last word drawn
    for (std::uint64_t seed = 0; seed < seeds; ++seed) {
        Deck deck = makeDeck(3, seed + 1000);
        const std::vector<std::size_t> drawn = draws(deck, 6);
        ++firstRounds[{drawn[0], drawn[1], drawn[2]}];
        // Renamed so that the last word of the first round is 0: the
        // orders of the next round then read alike whatever it was.
        const auto renamed = [&](std::size_t index) { return (index + 3 - drawn[2]) % 3; };
        ++nextRounds[{renamed(drawn[3]), renamed(drawn[4]), renamed(drawn[5])}];
    }
    ASSERT_EQ(firstRounds.size(), 6u);
    for (const auto& [order, count] : firstRounds) {
        EXPECT_NEAR(count, seeds / 6, seeds / 6 / 10) << testing::PrintToString(order);
    }
    ASSERT_EQ(nextRounds.size(), 4u); // the two orders starting with 0 never come
    for (const auto& [order, count] : nextRounds) {
        EXPECT_NE(order[0], 0u);
        EXPECT_NEAR(count, seeds / 4, seeds / 4 / 10) << testing::PrintToString(order);
    }
}

TEST(Decks, TheSeedDecidesTheOrder) {
    Deck first = makeDeck(100, 42);
    Deck again = makeDeck(100, 42);
    Deck other = makeDeck(100, 43);
    const std::vector<std::size_t> drawn = draws(first, 300);
    EXPECT_EQ(draws(again, 300), drawn);
    EXPECT_NE(draws(other, 300), drawn);
}

TEST(Decks, UnforeseeableSeedsDiffer) {
    EXPECT_NE(unforeseeableSeed(), unforeseeableSeed());
}

} // namespace
} // namespace pendu
