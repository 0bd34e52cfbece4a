/*
 * Measures how the time of readToken grows with the length of one token: a line of repeated "a" is
 * rewound and read again on each iteration.
 */
#include "console/console.h"
#include "memory_streams.h"

#include <benchmark/benchmark.h>

namespace pendu::bench {
namespace {

void readTokenOfLength(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    MemoryConsole memory(std::string(length, 'a') + "\n");
    for (auto _ : state) {
        // Rewinding only moves the get pointers, so the timing covers the read alone and not the
        // rebuilding of the input.
        memory.input.rewind();
        benchmark::DoNotOptimize(memory.console.readToken());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(readTokenOfLength)
    ->RangeMultiplier(10)
    ->Range(10, 100'000'000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

} // namespace
} // namespace pendu::bench
