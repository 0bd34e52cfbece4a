#!/usr/bin/env bash
# Installs what the test suite needs beyond a fresh Debian 12 machine with
# its compilers, CMake, GoogleTest, tmux and Python: the MinGW-w64 cross
# compiler and Wine for the Windows build, and lintian for the Debian
# package. Needs root; does nothing when all is there already.
set -euo pipefail

packages=()
command -v x86_64-w64-mingw32-g++-posix > /dev/null || packages+=(g++-mingw-w64-x86-64-posix)
[ -x /usr/lib/wine/wine64 ] || packages+=(wine64)
command -v tmux > /dev/null || packages+=(tmux)
command -v lintian > /dev/null || packages+=(lintian)

if [ "${#packages[@]}" -gt 0 ]; then
    echo "installing ${packages[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q "${packages[@]}"
fi
