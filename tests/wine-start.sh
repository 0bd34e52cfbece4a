#!/usr/bin/env sh
# Starts the Wine server that every Windows test shares and creates the
# prefix on first use. Nothing of theirs may keep CTest's output open, or
# CTest would wait for them.
#   wine-start.sh WINESERVER WINE_LOADER   (WINEPREFIX set)
set -eu
mkdir -p "$WINEPREFIX"
# A server left from an earlier run of this prefix would refuse a second one.
"$1" -k > /dev/null 2>&1 || true
"$1" -w > /dev/null 2>&1 || true
"$1" -p < /dev/null > /dev/null 2>&1
"$2" wineboot --init < /dev/null > /dev/null 2>&1
