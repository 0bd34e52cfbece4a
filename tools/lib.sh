# shellcheck shell=bash
# What the project's scripts share; each sources it from the project's
# root (`. tools/lib.sh`) or by its path from the script's own folder.

# Says what went wrong on standard error and stops the script.
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# shellcheck disable=SC2034 # for the scripts that source this file
jobs=$(nproc 2> /dev/null || echo 2)

# Runs a command, the game under test, for at most 20 s; its status is left
# in $status, and a run that had to be stopped fails the script.
bounded() {
    timeout 20 "$@"
    status=$?
    [ "$status" -ne 124 ] || fail "the game did not end within 20 s"
}

# Configures a build tree quietly: configure DIR [CMAKE_OPTION...]. A new
# tree gets Ninja where it is installed; a tree made before keeps the
# generator it was made with, since CMake refuses to change it, so the
# README's plain `cmake -S . -B build` and these scripts work in any order.
configure() {
    configure_with "" "$@"
}

# The same for the web build, through Emscripten's emcmake.
configure_web() {
    configure_with emcmake "$@"
}

configure_with() {
    local wrapper=$1 dir=$2
    shift 2
    local command=(cmake -S . -B "$dir")
    [ -n "$wrapper" ] && command=("$wrapper" "${command[@]}")
    if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja > /dev/null; then
        command+=(-G Ninja)
    fi
    # emcmake says on standard error what it runs; CMake's own errors stay.
    "${command[@]}" "$@" > /dev/null 2> >(grep -v '^configure: ' >&2)
}

# Builds the game alone, as a benchmark measures it (Release, no tests), in
# the tree given: build_for_bench DIR.
build_for_bench() {
    configure "$1" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
    cmake --build "$1" --target pendu > /dev/null
}

# Stops the script unless hyperfine, which times the benchmarks, is there.
need_hyperfine() {
    command -v hyperfine > /dev/null ||
        fail "hyperfine is missing: tools/install-test-tools.sh installs it"
}

# Wine's loader for 64-bit programs, or nothing where Wine is missing.
wine_loader() {
    if [ -x /usr/lib/wine/wine64 ]; then
        echo /usr/lib/wine/wine64
    else
        command -v wine64 || true
    fi
}
