#!/usr/bin/env bash
# Plays INPUT through the game and compares what it writes with EXPECTED,
# byte for byte. With --crlf, every line end of EXPECTED is taken as CR LF,
# as a Windows text-mode program writes it. With --update, EXPECTED is
# rewritten from what the game writes instead, for the day a text changes
# on purpose (review the diff before committing it).
#   check.sh [--update] [--crlf] INPUT EXPECTED COMMAND...
set -u
update=no
crlf=no
while [ "$#" -gt 0 ]; do
    case "$1" in
    --update) update=yes ;;
    --crlf) crlf=yes ;;
    *) break ;;
    esac
    shift
done
input=$1 expected=$2
shift 2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$@" < "$input" > "$work/actual"
status=$?
if [ "$status" -ne 0 ]; then
    echo "the game exited with status $status"
    exit 1
fi

if [ "$update" = yes ]; then
    if [ "$crlf" = yes ]; then
        sed 's/\r$//' "$work/actual" > "$expected"
    else
        cp "$work/actual" "$expected"
    fi
    echo "rewrote $expected"
    exit 0
fi

if [ "$crlf" = yes ]; then
    sed 's/$/\r/' "$expected" > "$work/expected"
else
    cp "$expected" "$work/expected"
fi
if ! cmp -s "$work/expected" "$work/actual"; then
    echo "transcript differs from $expected (cat -A, expected first):"
    diff -u <(cat -A "$work/expected") <(cat -A "$work/actual") | head -80
    exit 1
fi
