#include "console/console.h"
#include "game/gallows.h"
#include "game/game_loop.h"
#include "memory_streams.h"
#include "platform/platform.h"

#include <benchmark/benchmark.h>

#include <string>

namespace pendu::bench {
namespace {

// A word of the given length over ten different letters, none of them "z".
std::string wordOfLength(std::size_t length) {
    std::string word(length, ' ');
    for (std::size_t i = 0; i < length; ++i) {
        word[i] = static_cast<char>('a' + i % 10);
    }
    return word;
}

void judgeLetter(benchmark::State& state, const char* letter) {
    MemoryConsole quiet("");
    GameState game = makeGameState(wordOfLength(static_cast<std::size_t>(state.range(0))));
    Gallows gallows;
    for (auto _ : state) {
        game.misses = 0; // a miss per iteration would otherwise run past eleven
        benchmark::DoNotOptimize(judgeGuess(game, gallows, letter, quiet.console));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
}

void judgeFoundLetter(benchmark::State& state) {
    judgeLetter(state, "a");
}
void judgeMissedLetter(benchmark::State& state) {
    judgeLetter(state, "z");
}
BENCHMARK(judgeFoundLetter)->RangeMultiplier(10)->Range(10, 10'000'000)->Complexity(benchmark::oN);
BENCHMARK(judgeMissedLetter)->RangeMultiplier(10)->Range(10, 10'000'000)->Complexity(benchmark::oN);

void writeMaskLineOfLength(benchmark::State& state) {
    MemoryConsole quiet("");
    const GameState game = makeGameState(wordOfLength(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        writeMaskLine(game, quiet.console);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(writeMaskLineOfLength)
    ->RangeMultiplier(10)
    ->Range(10, 10'000'000)
    ->Complexity(benchmark::oN);

void renderFullFigure(benchmark::State& state) {
    MemoryConsole quiet("");
    Gallows gallows;
    for (int before = 0; before < 11; ++before) {
        applyMiss(gallows, before);
    }
    for (auto _ : state) {
        render(gallows, quiet.console);
    }
}
BENCHMARK(renderFullFigure);

// One whole game as a player meets it: a word, letters found and missed, a
// wrong word, the word, the pause.
void wholeGame(benchmark::State& state) {
    MemoryConsole memory("pendaison\ne\nz\nn\npendule\ny\npendaison\n\n");
    for (auto _ : state) {
        memory.input.rewind();
        GameLoop(memory.console);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * memory.input.size()));
}
BENCHMARK(wholeGame);

} // namespace
} // namespace pendu::bench

// The game's own allocator policy, so that long words cost here what they
// cost in the game.
int main(int argc, char** argv) {
    pendu::platform::returnFreedLargeBlocks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
