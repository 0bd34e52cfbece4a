#!/usr/bin/env bash
# Plays INPUT through the game and compares what it writes with EXPECTED,
# byte for byte. With --crlf, every line end of EXPECTED is taken as CR LF,
# as a Windows text-mode program writes it.
#   check.sh [--crlf] INPUT EXPECTED COMMAND...
set -u
crlf=no
if [ "${1-}" = --crlf ]; then
    crlf=yes
    shift
fi
input=$1 expected=$2
shift 2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "$crlf" = yes ]; then
    sed 's/$/\r/' "$expected" > "$work/expected"
else
    cp "$expected" "$work/expected"
fi

"$@" < "$input" > "$work/actual"
status=$?
if [ "$status" -ne 0 ]; then
    echo "the game exited with status $status"
    exit 1
fi
if ! cmp -s "$work/expected" "$work/actual"; then
    echo "transcript differs from $expected (cat -A, expected first):"
    diff -u <(cat -A "$work/expected") <(cat -A "$work/actual") | head -80
    exit 1
fi
