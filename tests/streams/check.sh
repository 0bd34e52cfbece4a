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
*)
    fail "no case $case_name"
    ;;
esac
echo "ok: $case_name"
