#!/usr/bin/env bash
# Builds pendu and runs every test.
#   tools/run-tests.sh [--werror] [--sanitize | --libc++]
#   --werror    compiler warnings fail the build
#   --sanitize  build and test with AddressSanitizer + UndefinedBehaviorSanitizer
#   --libc++    build and test with clang and libc++, as on macOS
# The plain run also builds the benchmarks, tests the Windows build
# (build-windows/) under Wine where the MinGW-w64 cross compiler and Wine
# are installed, and the web page (build-web/) in Chromium where Emscripten
# and Chromium are, then builds and checks the packages (tools/package.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/lib.sh

werror=OFF
variant=plain
for option in "$@"; do
    case "$option" in
    --werror) werror=ON ;;
    --sanitize) variant=sanitize ;;
    --libc++) variant=libc++ ;;
    *)
        echo "usage: $0 [--werror] [--sanitize | --libc++]" >&2
        exit 2
        ;;
    esac
done

case "$variant" in
# The plain build also builds the benchmarks, so that they cannot break
# unseen; running them is bench/'s.
plain) build=build options=(-DCMAKE_BUILD_TYPE=Release -DPENDU_BENCHMARKS=ON) ;;
sanitize) build=build-sanitize options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENDU_SANITIZE=ON) ;;
libc++)
    build="build-libcxx"
    # C too, for GoogleTest's own project; the C++ flags reach the link.
    options=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
        -DCMAKE_CXX_FLAGS=-stdlib=libc++)
    ;;
esac

configure "$build" "${options[@]}" -DPENDU_WARNINGS_AS_ERRORS="$werror"
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

[ "$variant" = plain ] || exit 0

if command -v x86_64-w64-mingw32-g++-posix > /dev/null && [ -n "$(wine_loader)" ]; then
    echo "Windows suite: pendu.exe under Wine"
    configure build-windows -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DPENDU_WARNINGS_AS_ERRORS="$werror"
    cmake --build build-windows -j "$jobs"
    ctest --test-dir build-windows --output-on-failure -j "$jobs"
else
    echo "Windows suite skipped: it needs the MinGW-w64 cross compiler and Wine" \
        "(apt-get install g++-mingw-w64-x86-64-posix wine64)"
fi

if command -v emcmake > /dev/null && command -v chromium > /dev/null; then
    echo "Web suite: the page in headless Chromium"
    configure_web build-web -DCMAKE_BUILD_TYPE=Release -DPENDU_WARNINGS_AS_ERRORS="$werror"
    cmake --build build-web -j "$jobs"
    ctest --test-dir build-web --output-on-failure
else
    echo "Web suite skipped: it needs Emscripten and Chromium (apt-get install emscripten chromium)"
fi

package_options=()
[ "$werror" = ON ] && package_options=(--werror)
tools/package.sh "${package_options[@]}"
