#!/usr/bin/env bash
# Runs the unit tests that a GoogleTest filter selects under a memory
# checker, after making sure that each of the filter's patterns selects at
# least one test: a renamed suite must fail here, not silently leave the
# checker with nothing to check.
#   memcheck.sh FILTER TEST_BINARY CHECKER...
set -euo pipefail
filter=$1 binary=$2
shift 2

IFS=: read -r -a patterns <<< "$filter"
for pattern in "${patterns[@]}"; do
    # Listed tests are indented below their suite's name.
    count=$("$binary" --gtest_list_tests --gtest_filter="$pattern" | grep -c '^  ' || true)
    if [ "$count" -eq 0 ]; then
        echo "FAIL: the pattern $pattern selects no test" >&2
        exit 1
    fi
    echo "$pattern: $count tests"
done
exec "$@" "$binary" --gtest_filter="$filter"
