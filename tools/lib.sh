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

# Wine's loader for 64-bit programs, or nothing where Wine is missing.
wine_loader() {
    if [ -x /usr/lib/wine/wine64 ]; then
        echo /usr/lib/wine/wine64
    else
        command -v wine64 || true
    fi
}
