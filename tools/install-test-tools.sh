#!/usr/bin/env bash
# Installs what the tests and benchmarks need beyond a fresh Debian 12
# machine with its compilers, CMake, GoogleTest, tmux, Python and Node.js:
# the MinGW-w64 cross compiler and Wine for the Windows build, libc++ for
# the build that stands in for macOS, Emscripten, Chromium and rsvg-convert
# (librsvg2-bin, which draws the page's icons) for the web page, lintian and the validators of menu entries and software-centre
# metadata (desktop-file-utils, appstream) for the Debian package, the
# French dictionary (wfrench) for the check of the word list, strace for the
# check of what a game alone opens, script (bsdutils) for the Windows
# console's tests on a pseudo-terminal, hyperfine and GNU time (the peaks
# of memory) for the benchmarks, and a linter for the scripts (shellcheck).
# Needs root; does nothing when all is there already.
set -euo pipefail

packages=()
for package in g++-mingw-w64-x86-64-posix wine64 libc++-dev libc++abi-dev emscripten chromium \
    librsvg2-bin tmux lintian desktop-file-utils appstream wfrench strace bsdutils hyperfine time \
    shellcheck; do
    dpkg-query -W -f='${Status}' "$package" 2> /dev/null | grep -q 'install ok installed' ||
        packages+=("$package")
done

if [ "${#packages[@]}" -gt 0 ]; then
    echo "installing ${packages[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q "${packages[@]}"
fi
