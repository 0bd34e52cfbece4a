#!/usr/bin/env bash
# Builds pendu and runs every test.
#   tools/run-tests.sh [--werror] [--sanitize]
#   --werror    compiler warnings fail the build
#   --sanitize  build and test with AddressSanitizer + UndefinedBehaviorSanitizer
# Where the MinGW-w64 cross compiler and Wine are installed, the Windows build
# (build-windows/) is tested too, under Wine. Then the packages are built and
# checked (tools/package.sh).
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

[ "$sanitize" = ON ] && exit 0
package_options=()
[ "$werror" = ON ] && package_options=(--werror)

wine_loader=/usr/lib/wine/wine64
[ -x "$wine_loader" ] || wine_loader=$(command -v wine64 || true)
if ! command -v x86_64-w64-mingw32-g++-posix > /dev/null || [ -z "$wine_loader" ]; then
    echo "Windows suite skipped: it needs the MinGW-w64 cross compiler and Wine" \
        "(apt-get install g++-mingw-w64-x86-64-posix wine64)"
    tools/package.sh "${package_options[@]}"
    exit 0
fi
echo "Windows suite: pendu.exe under Wine"
cmake -S . -B build-windows "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DPENDU_WARNINGS_AS_ERRORS="$werror" > /dev/null
cmake --build build-windows -j "$jobs"
ctest --test-dir build-windows --output-on-failure -j "$jobs"
tools/package.sh "${package_options[@]}"
