#!/usr/bin/env bash
# Fuzzes with libFuzzer, ASan and UBSan for SECONDS in all (default 120):
# three quarters on whole sessions, starting from the golden sessions'
# inputs, one quarter on the word list reader, starting from the word
# lists of the tests and the game's own. A finding is left in
# build-fuzz/findings/ and fails the run: add it to
# tests/fuzz/regressions/ (a session) or tests/fuzz/word_list_regressions/
# (a list) so that the test suite replays it for good.
#   tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/lib.sh
seconds=${1:-120}
list_seconds=$((seconds / 4))
session_seconds=$((seconds - list_seconds))

configure build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DPENDU_FUZZ=ON -DBUILD_TESTING=OFF -DPENDU_WARNINGS_AS_ERRORS=ON
cmake --build build-fuzz --target pendu_session_fuzzer pendu_word_list_fuzzer

# libFuzzer takes folders: the seeds are the golden inputs, not their
# transcripts.
rm -rf build-fuzz/seeds build-fuzz/list-seeds
mkdir -p build-fuzz/corpus build-fuzz/list-corpus build-fuzz/findings build-fuzz/seeds \
    build-fuzz/list-seeds
cp tests/golden/*.in build-fuzz/seeds/
cp tests/golden/solo/*.txt data/mots.txt build-fuzz/list-seeds/

# fuzz NAME SECONDS CORPUS SEED_FOLDER...
fuzz() {
    local name=$1 budget=$2
    shift 2
    echo "fuzzing $name for ${budget} s"
    "build-fuzz/tests/pendu_${name}_fuzzer" "$@" \
        -max_total_time="$budget" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
        -artifact_prefix=build-fuzz/findings/ -print_final_stats=1 2> "build-fuzz/$name.log" || {
        tail -n 40 "build-fuzz/$name.log"
        fail "the $name fuzzer found a fault: see build-fuzz/findings/"
    }
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "build-fuzz/$name.log" || true
}
fuzz session "$session_seconds" build-fuzz/corpus build-fuzz/seeds tests/fuzz/regressions
fuzz word_list "$list_seconds" build-fuzz/list-corpus build-fuzz/list-seeds \
    tests/fuzz/word_list_regressions
echo "no finding"
