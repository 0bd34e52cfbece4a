#!/usr/bin/env bash
# Fuzzes a whole session for SECONDS (default 120) with libFuzzer, ASan and
# UBSan, starting from the golden sessions' inputs. A finding is left in
# build-fuzz/findings/ and fails the run: add it to tests/fuzz/regressions/
# so that the test suite replays it for good.
#   tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/lib.sh
seconds=${1:-120}

configure build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DPENDU_FUZZ=ON -DBUILD_TESTING=OFF -DPENDU_WARNINGS_AS_ERRORS=ON
cmake --build build-fuzz --target pendu_session_fuzzer

# libFuzzer takes folders: the seeds are the golden inputs, not their
# transcripts.
rm -rf build-fuzz/seeds
mkdir -p build-fuzz/corpus build-fuzz/findings build-fuzz/seeds
cp tests/golden/*.in build-fuzz/seeds/
echo "fuzzing a whole session for ${seconds} s"
build-fuzz/tests/pendu_session_fuzzer build-fuzz/corpus build-fuzz/seeds tests/fuzz/regressions \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -artifact_prefix=build-fuzz/findings/ -print_final_stats=1 2> build-fuzz/fuzz.log || {
    tail -n 40 build-fuzz/fuzz.log
    fail "the fuzzer found a fault: see build-fuzz/findings/"
}
grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' build-fuzz/fuzz.log || true
echo "no finding"
