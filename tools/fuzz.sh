#!/usr/bin/env bash
# Fuzzes a whole session for SECONDS (default 120) with libFuzzer, ASan and
# UBSan, starting from the seeds in tests/fuzz/seeds. A finding is left in
# build-fuzz/findings/ and fails the run: add it to tests/fuzz/regressions/
# so that the test suite replays it for good.
#   tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-120}

generator=()
command -v ninja > /dev/null && generator=(-G Ninja)
cmake -S . -B build-fuzz "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DPENDU_FUZZ=ON -DPENDU_BUILD_TESTS=OFF \
    -DPENDU_WARNINGS_AS_ERRORS=ON > /dev/null
cmake --build build-fuzz --target pendu_session_fuzzer

mkdir -p build-fuzz/corpus build-fuzz/findings
echo "fuzzing a whole session for ${seconds} s"
build-fuzz/tests/pendu_session_fuzzer build-fuzz/corpus tests/fuzz/seeds tests/fuzz/regressions \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -artifact_prefix=build-fuzz/findings/ -print_final_stats=1 2> build-fuzz/fuzz.log || {
    tail -n 40 build-fuzz/fuzz.log
    echo "the fuzzer found a fault: see build-fuzz/findings/" >&2
    exit 1
}
grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' build-fuzz/fuzz.log || true
echo "no finding"
