#!/usr/bin/env bash
# The built game against failing streams and hostile sizes.
#   check.sh CASE COMMAND...
# Each case ends by itself: every run of the game is bounded by `timeout`.
set -uo pipefail
case_name=$1
shift
pendu=("$@") # the game, or an emulator and the game
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck source=../../tools/lib.sh
. "$(dirname "$0")/../../tools/lib.sh"

title_and_open_prompt=$'Le jeu du pendue\nDemander a un autre jouer d\'entrer le mot : \n'

# Many complete games, enough to fill any pipe many times over.
long_session() {
    for _ in $(seq 2000); do printf 'chat\nc\nh\nchat\n\n'; done
}

case "$case_name" in
stdout-closed | stdout-full)
    # The game ends at its first write that fails, however much input is
    # left (here, without end), and says that its output was lost.
    case "$case_name" in
    stdout-closed)
        bounded "${pendu[@]}" < <(yes chat) >&- 2> "$work/err"
        reason="flux ferme"
        ;;
    stdout-full)
        bounded "${pendu[@]}" < <(yes chat) > /dev/full 2> "$work/err"
        reason="plus de place sur le disque"
        ;;
    esac
    [ "$status" -eq 1 ] || fail "status $status"
    [ "$(cat "$work/err")" = "pendu: erreur d'ecriture : $reason" ] ||
        fail "standard error: $(head -c 300 "$work/err")"
    ;;
reader-gone)
    long_session > "$work/session"
    timeout 20 "${pendu[@]}" < "$work/session" 2> "$work/err" | head -c 100 > /dev/null
    statuses=("${PIPESTATUS[@]}")
    [ "${statuses[0]}" -eq $((128 + 13)) ] || fail "status ${statuses[0]}, not SIGPIPE's"
    [ ! -s "$work/err" ] || fail "it wrote on standard error: $(head -c 300 "$work/err")"
    ;;
reader-gone-sigpipe-ignored)
    # Started with SIGPIPE ignored, the game ends at the first write its
    # reader will never take, however much input is left (here, without
    # end), and says so.
    (
        trap '' PIPE
        yes 2> /dev/null | timeout 20 "${pendu[@]}" 2> "$work/err" | head -c 1000 > /dev/null
        echo "${PIPESTATUS[1]}" > "$work/status"
    )
    status=$(cat "$work/status")
    [ "$status" -eq 1 ] || fail "status $status"
    # A Windows program ends its line with CR LF.
    [ "$(tr -d '\r' < "$work/err")" = "pendu: erreur d'ecriture : plus personne ne lit la sortie (tube ferme)" ] ||
        fail "standard error: $(head -c 300 "$work/err")"
    ;;
stdin-failures)
    # How the input ends: at its end, silently, or by a failed read, said
    # in one line; both ways the open prompt is closed and the game ends.
    # When the output fails too, the first failure is the one said.
    # redirections | status | standard error
    cases=(
        "< /dev/null|0|"
        "<&-|1|pendu: erreur de lecture : flux ferme"
        "< /|1|pendu: erreur de lecture : c'est un dossier, pas un fichier"
        "<&- >&-|1|pendu: erreur d'ecriture : flux ferme"
    )
    for input_case in "${cases[@]}"; do
        IFS='|' read -r redirections expected_status expected_err <<< "$input_case"
        rm -f "$work/out"
        # shellcheck disable=SC2016 # expanded by the eval below
        to_out='> "$work/out"'
        [[ "$redirections" == *'>&-'* ]] && to_out=
        eval "bounded \"\${pendu[@]}\" $redirections $to_out 2> \"\$work/err\""
        [ "$status" -eq "$expected_status" ] || fail "$redirections: status $status"
        [ "$(cat "$work/err")" = "$expected_err" ] || fail "$redirections: stderr $(cat "$work/err")"
        if [ -f "$work/out" ]; then
            [ "$(cat "$work/out"; echo .)" = "${title_and_open_prompt}." ] ||
                fail "$redirections: unexpected output: $(cat -A "$work/out" | head -5)"
        fi
        echo "ok: pendu $redirections"
    done
    ;;
huge-word)
    # A word of 10 MB: two letters found, a miss, then the word typed.
    size=10000000
    {
        head -c $((size - 2)) /dev/zero | tr '\0' a
        printf 'bc\na\nb\nz\n'
        head -c $((size - 2)) /dev/zero | tr '\0' a
        printf 'bc\n\n'
    } > "$work/session"
    bounded "${pendu[@]}" < "$work/session" > "$work/out" 2> "$work/err"
    [ "$status" -eq 0 ] || fail "status $status"
    [ ! -s "$work/err" ] || fail "it wrote on standard error: $(head -c 300 "$work/err")"
    prompt='Votre reponse ou une lettre : '
    grep -a -c -x -e "${prompt}La lettre a est correct" -e "${prompt}La lettre b est correct" \
        -e "${prompt}La lettre z ne fait pas partir du mot" -e "${prompt}Bonne reponse !" \
        "$work/out" > "$work/count"
    [ "$(cat "$work/count")" -eq 4 ] || fail "the four feedback lines are not all there"
    # The last mask line: two bytes a letter, the found letters in place.
    grep -a '^a a a ' "$work/out" | tail -n 1 > "$work/mask"
    [ "$(wc -c < "$work/mask")" -eq $((2 * size + 1)) ] || fail "mask line of the wrong length"
    [ "$(tail -c 5 "$work/mask")" = "b _ " ] || fail "mask line ends with '$(tail -c 5 "$work/mask")'"
    ;;
word-over-the-ceiling | word-without-end)
    # One byte over the longest word the game reads, 256 MiB, or a word
    # without end under an address space far larger than the ceiling needs:
    # refused at the ceiling, in one line, as a word too long for the
    # memory, nothing played.
    ceiling=$((1 << 28))
    (
        if [ "$case_name" = word-over-the-ceiling ]; then
            head -c $((ceiling + 1)) /dev/zero | tr '\0' a | timeout 60 "${pendu[@]}" > "$work/out" 2> "$work/err"
        else
            ulimit -v 4000000
            tr '\0' a < /dev/zero | timeout 60 "${pendu[@]}" > "$work/out" 2> "$work/err"
        fi
        echo "${PIPESTATUS[-1]}" > "$work/status"
    )
    status=$(cat "$work/status")
    [ "$status" -eq 1 ] || fail "status $status"
    [ "$(cat "$work/err")" = "pendu: le mot est trop long pour la memoire disponible" ] ||
        fail "standard error: $(head -c 300 "$work/err")"
    [ "$(cat "$work/out"; echo .)" = "${title_and_open_prompt}." ] ||
        fail "unexpected output: $(head -c 300 "$work/out" | cat -A)"
    ;;
word-too-long-for-memory)
    # 300 MB in one token, 200 MB of address space.
    (
        ulimit -v 200000
        head -c 300000000 /dev/zero | tr '\0' a | timeout 60 "${pendu[@]}" > "$work/out" 2> "$work/err"
        echo "${PIPESTATUS[2]}" > "$work/status"
    )
    status=$(cat "$work/status")
    [ "$status" -eq 1 ] || fail "status $status"
    [ "$(wc -l < "$work/err")" -eq 1 ] || fail "standard error: $(head -c 300 "$work/err")"
    grep -q 'trop long pour la memoire' "$work/err" || fail "standard error: $(cat "$work/err")"
    [ "$(cat "$work/out"; echo .)" = "${title_and_open_prompt}." ] ||
        fail "unexpected output: $(head -c 300 "$work/out" | cat -A)"
    ;;
word-list-too-long-for-memory)
    # A list of 300 MB from a pipe, 200 MB of address space: said in one
    # line, before any game.
    (
        ulimit -v 200000
        timeout 60 "${pendu[@]}" --mots <(head -c 300000000 /dev/zero | tr '\0' a) < /dev/null \
            > "$work/out" 2> "$work/err"
        echo "$?" > "$work/status"
    )
    status=$(cat "$work/status")
    [ "$status" -eq 1 ] || fail "status $status"
    [ "$(wc -l < "$work/err")" -eq 1 ] || fail "standard error: $(head -c 300 "$work/err")"
    grep -q -x 'pendu: .* : la liste est trop longue pour la memoire disponible' "$work/err" ||
        fail "standard error: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "unexpected output: $(head -c 300 "$work/out" | cat -A)"
    ;;
word-list-past-the-ceiling)
    # The longest list read is 256 MiB: a longer file is refused before it
    # is read, an endless one once that much has come, in one line, status
    # 1, before any game.
    ceiling=$((256 * 1024 * 1024))
    truncate -s $((ceiling + 1)) "$work/long.txt"
    for file in "$work/long.txt" /dev/zero; do
        bounded "${pendu[@]}" --mots "$file" < /dev/null > "$work/out" 2> "$work/err"
        [ "$status" -eq 1 ] || fail "$file: status $status"
        [ "$(cat "$work/err")" = "pendu: $file : la liste est trop longue pour la memoire disponible" ] ||
            fail "$file: standard error $(head -c 300 "$work/err")"
        [ ! -s "$work/out" ] || fail "$file: unexpected output: $(head -c 300 "$work/out" | cat -A)"
        echo "ok: $file refused"
    done
    # A file of exactly that size is read: its NUL bytes are what is
    # refused.
    truncate -s "$ceiling" "$work/ceiling.txt"
    bounded "${pendu[@]}" --mots "$work/ceiling.txt" < /dev/null > "$work/out" 2> "$work/err"
    [ "$status" -eq 2 ] || fail "ceiling: status $status"
    [ "$(cat "$work/err")" = "pendu: $work/ceiling.txt:1 : un caractere de controle (U+0000) dans un mot" ] ||
        fail "ceiling: standard error $(head -c 300 "$work/err")"
    ;;
word-list-memory)
    # Every list takes at most three times its bytes and 4 MiB at its peak
    # (resident memory, as the kernel counts it): one word given over and
    # over, ten million tiny words, every word of three characters a key
    # types, the fewest bytes a word can take, and a million words one in
    # ten of which has an accent to fold.
    yes x | head -c 20000000 > "$work/x.txt"
    seq 10000000 > "$work/numbers.txt"
    python3 - "$work/three.txt" "$work/accents.txt" << 'PY'
import random, sys
keys = [chr(code) for code in range(0x21, 0x7f)]
with open(sys.argv[1], "w", newline="\n") as out:
    for first in keys:
        if first != "#":
            out.writelines(first + second + third + "\n" for second in keys for third in keys)
draw = random.Random(7)
with open(sys.argv[2], "w", encoding="utf-8", newline="\n") as out:
    for number in range(1_000_000):
        word = "".join(draw.choice("abcdefghij") for _ in range(draw.randint(5, 12)))
        out.write(word + ("\u00e9" if number % 10 == 0 else "") + "\n")
PY
    mkfifo "$work/keys"
    for list in x numbers three accents; do
        # The game waits at its first prompt, its list read, while its
        # peak is read; then its input ends, or it is stopped.
        "${pendu[@]}" --mots "$work/$list.txt" < "$work/keys" > "$work/out" &
        game=$!
        exec 3> "$work/keys"
        for _ in $(seq 600); do
            grep -q 'Votre reponse' "$work/out" && break
            kill -0 "$game" 2> /dev/null || break
            sleep 0.1
        done
        peak=$(sed -n 's/^VmHWM:[^0-9]*\([0-9]*\) kB$/\1/p' "/proc/$game/status" 2> /dev/null)
        exec 3>&-
        for _ in $(seq 100); do
            kill -0 "$game" 2> /dev/null || break
            sleep 0.1
        done
        kill "$game" 2> /dev/null
        wait "$game" || fail "$list: status $?"
        [ -n "$peak" ] || fail "$list: the game never showed its first prompt"
        size=$(wc -c < "$work/$list.txt")
        limit=$((3 * size / 1024 + 4096))
        [ "$peak" -le "$limit" ] || fail "$list: $peak KiB at its peak, over $limit KiB"
        echo "ok: $list.txt, $size bytes: $peak KiB at its peak, at most $limit KiB"
    done
    ;;
*)
    fail "no case $case_name"
    ;;
esac
echo "ok: $case_name"
