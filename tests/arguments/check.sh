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

usage_first_line='Usage : pendu [--seul | --mots FICHIER] [--parties N] [--help | --version]'
unknown() { echo "pendu: option inconnue : $1 (pendu --help pour l'aide)"; }
no_file_name="pendu: --mots attend un nom de fichier (pendu --help pour l'aide)"
bad_count="pendu: --parties attend un nombre de parties, de 1 a 1000000 (pendu --help pour l'aide)"
list=$here/../golden/solo/un_mot.txt
bad_date="pendu: --jour attend une date qui existe, AAAA-MM-JJ (pendu --help pour l'aide)"
before_first_day="pendu: pas de mot du jour avant le 2026-12-01 (pendu --help pour l'aide)"
daily_alone="pendu: --jour ne va ni avec --mots ni avec --parties (pendu --help pour l'aide)"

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
    # Alone: -s, --seul and --mots; --mots takes the next argument or what
    # follows "=", and the last one given wins.
    "--seul|stdout|0|Le jeu du pendue"
    "-s|stdout|0|Le jeu du pendue"
    "--seul --|stdout|0|Le jeu du pendue"
    "--mots $list|stdout|0|Le jeu du pendue"
    "--mots=$list|stdout|0|Le jeu du pendue"
    "--mots /absent --mots $list|stdout|0|Le jeu du pendue"
    "-- --seul|stderr|2|$(unknown --seul)"
    "--seul x|stderr|2|$(unknown x)"
    "--seul=oui|stderr|2|$(unknown --seul=oui)"
    "-sh|stderr|2|$(unknown -sh)"
    "--mots|stderr|2|$no_file_name"
    "--mots=|stderr|2|$no_file_name"
    "--seul --mots|stderr|2|$no_file_name"
    "--help --mots|stderr|2|$no_file_name"
    # --parties takes a number of games as --mots takes its file; the
    # last one given wins.
    "--parties 1|stdout|0|Le jeu du pendue"
    "--parties=2 --seul|stdout|0|Le jeu du pendue"
    "--parties 1000000|stdout|0|Le jeu du pendue"
    "--parties x --parties 1|stderr|2|$bad_count"
    "--parties|stderr|2|$bad_count"
    "--parties=|stderr|2|$bad_count"
    "--parties 0|stderr|2|$bad_count"
    "--parties -1|stderr|2|$bad_count"
    "--parties 1000001|stderr|2|$bad_count"
    "--parties 99999999999|stderr|2|$bad_count"
    "--parties 2x|stderr|2|$bad_count"
    "--parties= 1|stderr|2|$bad_count"
    "--partiesx|stderr|2|$(unknown --partiesx)"
    "--parties 1 --help|stdout|0|$usage_first_line"
    # The word of a day: --jour (or -j) takes a date after "=", or as the
    # next argument unless that one starts with "-"; without one, today.
    "--jour|stdout|0|Le jeu du pendue"
    "-j|stdout|0|Le jeu du pendue"
    "--jour 2026-12-01|stdout|0|Le jeu du pendue"
    "-j 2028-02-29|stdout|0|Le jeu du pendue"
    "--jour=9999-12-31|stdout|0|Le jeu du pendue"
    "--jour --seul|stdout|0|Le jeu du pendue"
    "--seul -j 2027-01-01|stdout|0|Le jeu du pendue"
    "--jour demain --jour 2027-01-01|stderr|2|$bad_date"
    "--jour 2027-01-01 --jour|stdout|0|Le jeu du pendue"
    "--jour --|stdout|0|Le jeu du pendue"
    "--jour 2027-02-30|stderr|2|$bad_date"
    "--jour 2027-02-29|stderr|2|$bad_date"
    "--jour 1900-02-29|stderr|2|$bad_date"
    "--jour demain|stderr|2|$bad_date"
    "--jour 27-01-05|stderr|2|$bad_date"
    "--jour=|stderr|2|$bad_date"
    "--jour=--seul|stderr|2|$bad_date"
    "--jour 2026-11-30|stderr|2|$before_first_day"
    "--jour 0000-01-01|stderr|2|$before_first_day"
    "--jour -- 2027-01-01|stderr|2|$(unknown 2027-01-01)"
    "--jour -x|stderr|2|$(unknown -x)"
    "-j2027-01-01|stderr|2|$(unknown -j2027-01-01)"
    "--jourx|stderr|2|$(unknown --jourx)"
    "--jour 2027-01-01 2027-01-02|stderr|2|$(unknown 2027-01-02)"
    "--jour --mots $list|stderr|2|$daily_alone"
    "--mots=$list -j|stderr|2|$daily_alone"
    "--jour 2027-01-01 --parties 1|stderr|2|$daily_alone"
    "--parties=3 --jour|stderr|2|$daily_alone"
    "--jour --parties 1 --help|stdout|0|$usage_first_line"
    "--jour 2027-02-30 --help|stderr|2|$bad_date"
    "--jour 2026-11-30 --version|stdout|0|pendu $version"
    # An answer comes before any list is read.
    "--seul --help|stdout|0|$usage_first_line"
    "--mots /absent --version|stdout|0|pendu $version"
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

# Alone, the title is followed at once by the first turn, in place of the
# word prompt.
for arguments in --seul "--mots $list" "--seul --mots=$list" --jour "-j 2027-01-01"; do
    # shellcheck disable=SC2086 # the arguments are split on purpose
    second=$(timeout 20 "$@" $arguments < /dev/null | tr -d '\r' | sed -n 2p)
    grep -q -x -E '(_ )+' <<< "$second" || fail "pendu $arguments: second line $second"
    echo "ok: pendu $arguments starts with a turn"
done

# With a number of games, the game ends with status 0 after the last one's
# pause, whatever input is left: two games of won_by_word.in are typed,
# the next title is never shown.
for arguments in "--parties 1" "--parties 2"; do
    count=${arguments#--parties }
    # shellcheck disable=SC2086 # the arguments are split on purpose
    printf 'a\na\n\nb\nb\n\nc\n' | bounded "$@" $arguments > "$work/stdout"
    [ "$status" -eq 0 ] || fail "pendu $arguments: status $status"
    titles=$(grep -c 'Le jeu du pendue' "$work/stdout")
    [ "$titles" -eq "$count" ] || fail "pendu $arguments: $titles titles"
    tr -d '\r' < "$work/stdout" | tail -n 1 | grep -q -x '>' || fail "pendu $arguments: not ended at a pause"
    echo "ok: pendu $arguments ends after its last game"
done
printf 'ecureuil\n\necureuil\n\n' | bounded "$@" --mots "$list" --parties 1 > "$work/stdout"
if [ "$status" -ne 0 ] || [ "$(grep -c 'Le jeu du pendue' "$work/stdout")" -ne 1 ]; then
    fail "pendu --mots --parties 1: status $status, $(grep -c 'Le jeu du pendue' "$work/stdout") titles"
fi
echo "ok: pendu --mots --parties 1 ends after its game"
# The day's game is one game: the game ends after its pause.
for arguments in --jour "--jour 2027-01-01"; do
    # shellcheck disable=SC2086 # the arguments are split on purpose
    printf '0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n-\n\n0\n' | bounded "$@" $arguments > "$work/stdout"
    if [ "$status" -ne 0 ] || [ "$(grep -c 'Le jeu du pendue' "$work/stdout")" -ne 1 ]; then
        fail "pendu $arguments: status $status, $(grep -c 'Le jeu du pendue' "$work/stdout") titles"
    fi
    tr -d '\r' < "$work/stdout" | tail -n 1 | grep -q -x '>' || fail "pendu $arguments: not ended at a pause"
    echo "ok: pendu $arguments ends after its game"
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

# A refusal keeps its status when it cannot be said, standard error closed:
# a script still tells a usage error (2) from a failure (1).
for arguments in --bogus --mots "--mots /absent"; do
    # shellcheck disable=SC2086 # the arguments are split on purpose
    "$@" $arguments < /dev/null > "$work/stdout" 2>&-
    got=$?
    [ "$got" -eq 2 ] || fail "pendu $arguments 2>&-: status $got, not 2"
    [ ! -s "$work/stdout" ] || fail "pendu $arguments 2>&- wrote $(head -c 200 "$work/stdout")"
    echo "ok: pendu $arguments 2>&-"
done

# The usage says how to play, how to quit and where the manual is, in
# lines that fit a terminal.
"$@" --help < /dev/null | tr -d '\r' > "$work/usage"
for words in 'Ctrl-C' 'Ctrl-D' 'man 6 pendu' '--version' '--seul' '--mots FICHIER' '--parties N' \
    '--jour \[AAAA-MM-JJ\]' '2026-12-01' 'TZ' 'CR LF' '#'; do
    grep -q -e "$words" "$work/usage" || fail "the usage does not mention $words"
done
awk 'length > 79 { exit 1 }' "$work/usage" || fail "a line of the usage is wider than 79 columns"
[ "$(wc -c < "$work/usage")" -gt 200 ] || fail "the usage is too short"
echo "ok: the usage"
