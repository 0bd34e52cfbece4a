#!/usr/bin/env bash
# The command line, answered before the game starts: for each argument, the
# stream the answer goes to, the exit status, and that nothing else is
# written (no escape byte, no game: a session waits on standard input, so
# an argument taken for a game would play it).
#   check.sh VERSION COMMAND...
set -uo pipefail
version=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../tools/lib.sh
. "$here/../../tools/lib.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

usage_first_line='Usage : pendu [--help | --version]'
unknown() { echo "pendu: option inconnue : $1 (pendu --help pour l'aide)"; }

# argument | stream that answers | status | the answer's first line
cases=(
    "--help|stdout|0|$usage_first_line"
    "-h|stdout|0|$usage_first_line"
    "--version|stdout|0|pendu $version"
    "--bogus|stderr|2|$(unknown --bogus)"
    "x|stderr|2|$(unknown x)"
    "--help --bogus|stderr|2|$(unknown --bogus)"
    "--version --help|stdout|0|$usage_first_line"
    "--help --version|stdout|0|$usage_first_line"
    # "--" ends the options: the game plays, and takes no operand after it.
    "--|stdout|0|Le jeu du pendue"
    "-- x|stderr|2|$(unknown x)"
    "-- --help|stderr|2|$(unknown --help)"
)

for case in "${cases[@]}"; do
    IFS='|' read -r arguments stream status first_line <<< "$case"
    # shellcheck disable=SC2086 # the arguments are split on purpose
    timeout 20 "$@" $arguments < "$here/../golden/won_by_word.in" > "$work/stdout" 2> "$work/stderr"
    got=$?
    # A Windows program writes CR LF.
    for name in stdout stderr; do
        tr -d '\r' < "$work/$name" > "$work/$name.text"
    done
    [ "$got" -eq "$status" ] || fail "pendu $arguments: status $got, not $status"
    other=stderr
    [ "$stream" = stderr ] && other=stdout
    [ ! -s "$work/$other" ] || fail "pendu $arguments wrote on $other: $(head -c 200 "$work/$other")"
    [ "$(head -n 1 "$work/$stream.text")" = "$first_line" ] ||
        fail "pendu $arguments: $(head -n 1 "$work/$stream.text")"
    if grep -q $'\x1b' "$work/stdout" "$work/stderr"; then
        fail "pendu $arguments wrote an escape sequence"
    fi
    if [ "$stream" = stderr ] && [ "$(wc -l < "$work/stderr.text")" -ne 1 ]; then
        fail "pendu $arguments: more than one line on stderr"
    fi
    echo "ok: pendu $arguments"
done

# An answer that cannot be written is a failure, said in one line.
for arguments in --help --version; do
    "$@" "$arguments" < /dev/null > /dev/full 2> "$work/stderr"
    got=$?
    [ "$got" -eq 1 ] || fail "pendu $arguments > /dev/full: status $got, not 1"
    if [ "$(tr -d '\r' < "$work/stderr" | wc -l)" -ne 1 ] ||
        ! grep -q "^pendu: erreur d'ecriture : ." "$work/stderr"; then
        fail "pendu $arguments > /dev/full: $(head -c 200 "$work/stderr")"
    fi
    echo "ok: pendu $arguments > /dev/full"
done

# The usage says how to play, how to quit and where the manual is, in
# lines that fit a terminal.
"$@" --help < /dev/null | tr -d '\r' > "$work/usage"
for words in 'Ctrl-C' 'Ctrl-D' 'man 6 pendu' '--version'; do
    grep -q -e "$words" "$work/usage" || fail "the usage does not mention $words"
done
awk 'length > 79 { exit 1 }' "$work/usage" || fail "a line of the usage is wider than 79 columns"
[ "$(wc -c < "$work/usage")" -gt 200 ] || fail "the usage is too short"
echo "ok: the usage"
