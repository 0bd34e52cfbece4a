#pragma once

// What the tests share: a console over memory, a whole session played in
// it, the escape sequences a terminal gets as readable tags, and names for
// the cases of a table.
#include "console/console.h"
#include "game/game_loop.h"
#include "words/deck.h"
#include "words/word_list.h"

#include <concepts>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

namespace pendu::test {

// A console that reads the given input and writes into a string.
struct MemoryConsole {
    explicit MemoryConsole(std::string input = {}, ScreenKind kind = ScreenKind::Plain)
        : in(std::move(input)), console(in, out, kind) {}
    MemoryConsole(const MemoryConsole&) = delete;
    MemoryConsole& operator=(const MemoryConsole&) = delete;

    // What has been written since the last call.
    std::string taken() {
        std::string text = out.str();
        out.str("");
        return text;
    }

    std::istringstream in;
    std::ostringstream out;
    Console console;
};

// What a console over the input shows of the games given, from the
// terminal taken to the terminal given back.
template <typename Games>
std::string playedOut(std::string_view input, ScreenKind kind, Games games) {
    MemoryConsole memory{std::string(input), kind};
    memory.console.start();
    games(memory.console);
    memory.console.finish();
    return memory.out.str();
}

// Every game of the input, as the built game plays them, to the end.
inline std::string play(std::string_view input, ScreenKind kind) {
    return playedOut(input, kind, [](Console& console) { GameLoop(console); });
}

// Every game of the input played alone, the words drawn from the list
// given (as a file's bytes, which must read without a fault) in the order
// a deck of that seed deals them.
inline std::string playAlone(std::string_view input, ScreenKind kind, std::string list,
                             std::uint64_t seed = 1) {
    const WordListReading reading = readWordList(std::move(list));
    Deck deck = makeDeck(wordCount(reading.words), seed);
    return playedOut(input, kind,
                     [&](Console& console) { GameLoop(console, reading.words, deck); });
}

// Each escape sequence the game sends a terminal, and its tag in the
// expected transcripts. Written out here, not taken from the game, so that
// a wrong byte in the game shows.
struct Sequence {
    std::string_view bytes;
    std::string_view tag;
};
inline constexpr Sequence terminalSequences[] = {
    {"\x1b[H\x1b[2J", "{clear}"}, {"\x1b[0;92;40m", "{G}"},   {"\x1b[0;96;40m", "{C}"},
    {"\x1b[0;91;40m", "{R}"},     {"\x1b[0;95;40m", "{M}"},   {"\x1b[0;93;40m", "{Y}"},
    {"\x1b[0m", "{reset}"},       {"\x1b[?1049h", "{enter}"}, {"\x1b[?1049l", "{leave}"},
};

// The text with each of the game's sequences replaced as a function says:
// by its tag, or by nothing.
template <typename Replacement>
std::string replaceSequences(std::string_view text, Replacement replacement) {
    std::string result;
    std::size_t at = 0;
    while (at < text.size()) {
        bool replaced = false;
        for (const Sequence& sequence : terminalSequences) {
            if (text.substr(at, sequence.bytes.size()) == sequence.bytes) {
                result += replacement(sequence);
                at += sequence.bytes.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            result += text[at++];
        }
    }
    return result;
}

inline std::string asTags(std::string_view text) {
    return replaceSequences(text, [](const Sequence& sequence) { return sequence.tag; });
}

inline std::string withoutSequences(std::string_view text) {
    return replaceSequences(text, [](const Sequence&) { return std::string_view(); });
}

// A case of a table, shown by its name in test listings and failures
// rather than as a dump of its bytes.
struct NamedCase {
    const char* name;
};

template <std::derived_from<NamedCase> Case> void PrintTo(const Case& testCase, std::ostream* os) {
    *os << testCase.name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P for such tables.
inline constexpr auto caseName = [](const auto& info) { return std::string(info.param.name); };

} // namespace pendu::test
