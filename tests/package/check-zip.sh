#!/usr/bin/env bash
# Checks the Windows ZIP of pendu: exactly the game and its two texts, and
# the unpacked pendu.exe playing a golden session, and alone with the list
# it carries (under the emulator given, such as Wine's loader, with CR LF
# line ends).
#   check-zip.sh PACKAGE.zip [EMULATOR...]
set -euo pipefail
zip=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
golden=$here/../golden
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# shellcheck source=../../tools/lib.sh
. "$here/../../tools/lib.sh"

listed=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
[ "$listed" = "LICENSE README.md pendu.exe " ] || fail "the zip holds: $listed"
unzip -q "$zip" -d "$dir"
bash "$golden/check.sh" --crlf "$golden/won_by_word.in" "$golden/won_by_word.out" \
    "$@" "$dir/pendu.exe" || fail "the unpacked game plays the session wrongly"
# The list that ships is in pendu.exe itself: nothing beside it is needed.
"$@" "$dir/pendu.exe" --seul < /dev/null | tr -d '\r' | sed -n 2p | grep -q -x -E '(_ ){4,12}' ||
    fail "the unpacked game does not play alone with its own list"
echo "ok: $zip"
