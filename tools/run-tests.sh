#!/usr/bin/env bash
# Builds pendu and runs every test.
#   tools/run-tests.sh [--werror] [--sanitize]
#   --werror    compiler warnings fail the build
#   --sanitize  build and test with AddressSanitizer + UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")/.."

werror=OFF
sanitize=OFF
for option in "$@"; do
    case "$option" in
    --werror) werror=ON ;;
    --sanitize) sanitize=ON ;;
    *)
        echo "usage: $0 [--werror] [--sanitize]" >&2
        exit 2
        ;;
    esac
done

generator=()
command -v ninja > /dev/null && generator=(-G Ninja)
jobs=$(nproc 2> /dev/null || echo 2)

if [ "$sanitize" = ON ]; then
    build=build-sanitize
    type=RelWithDebInfo
else
    build=build
    type=Release
fi

cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE="$type" \
    -DPENDU_WARNINGS_AS_ERRORS="$werror" -DPENDU_SANITIZE="$sanitize" > /dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"
