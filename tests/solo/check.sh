#!/usr/bin/env bash
# The built game alone, on word lists of its own: what a list at fault
# gets, the order the words come in, the list that ships, and the list
# file opened whatever the standard descriptors are, on POSIX, or named
# the Windows way, under Wine; and the word of a day, on fixed dates and
# today in the time zone TZ gives.
#   check.sh CASE SHIPPED_LIST COMMAND...
# Each run of the game is bounded by `timeout`.
set -uo pipefail
case_name=$1 shipped_list=$2
shift 2
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT

. "$(dirname "$0")/../../tools/lib.sh"

# A Windows program writes CR LF.
text_of() {
    tr -d '\r' < "$1"
}

# Input that loses a game whatever its word of letters: eleven misses, none
# of them a letter, then Enter.
eleven_misses=$'0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n-\n\n'
losses() {
    for _ in $(seq "$1"); do printf '%s' "$eleven_misses"; done
}

# The words revealed by the lost games of a transcript, one a line.
revealed() {
    text_of "$1" | sed -n 's/^Le mot etait : //p'
}

# A list at fault: status 2, its one line on standard error, and nothing
# on standard output: no game, no screen taken.
#   refused FILE LINE COMMAND...
refused() {
    local file=$1 expected=$2
    shift 2
    bounded "$@" --mots "$file" <<< $'a\nb\n' > "$work/out" 2> "$work/err"
    [ "$status" -eq 2 ] || fail "$file: status $status"
    [ "$(text_of "$work/err")" = "$expected" ] || fail "$file: standard error $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "$file: it wrote $(head -c 200 "$work/out")"
    echo "ok: $expected"
}

case "$case_name" in
list-faults)
    # Each list at fault, refused.
    printf '' > "$work/empty.txt"
    printf '# rien\r\n\r\n   \r\n\t# encore rien\r\n' > "$work/comments.txt"
    printf '\xEF\xBB\xBF# fruits\r\npomme\r\n\r\npomme de terre\r\nkiwi\r\n' > "$work/blank.txt"
    printf 'chat\nchien\tloup' > "$work/tab.txt"
    mkdir "$work/folder"
    blank_line="un blanc au milieu d'un mot (un seul mot par ligne)"
    # file | standard error
    cases=(
        "$work/absent.txt|pendu: $work/absent.txt : fichier ou dossier introuvable"
        "$work/folder|pendu: $work/folder : c'est un dossier, pas un fichier"
        "$work/empty.txt|pendu: $work/empty.txt : aucun mot dans la liste"
        "$work/comments.txt|pendu: $work/comments.txt : aucun mot dans la liste"
        "$work/blank.txt|pendu: $work/blank.txt:4 : $blank_line"
        "$work/tab.txt|pendu: $work/tab.txt:2 : $blank_line"
    )
    if [[ "$(basename "$1")" != wine* ]]; then
        # A file that opens but cannot be read, whoever runs the test.
        if [ -r /proc/self/mem ]; then
            cases+=("/proc/self/mem|pendu: /proc/self/mem : erreur d'entree-sortie")
        fi
        # Names the system refuses to follow: a loop of symbolic links, a
        # file taken for a folder, a name longer than any it holds.
        ln -s loop-b "$work/loop-a"
        ln -s loop-a "$work/loop-b"
        long_name=$(printf 'm%.0s' $(seq 300))
        cases+=(
            "$work/loop-a|pendu: $work/loop-a : trop de liens symboliques (une boucle ?)"
            "$work/empty.txt/mots.txt|pendu: $work/empty.txt/mots.txt : un element du chemin n'est pas un dossier"
            "$work/$long_name|pendu: $work/$long_name : nom de fichier trop long"
        )
    fi
    if [ "$(id -u)" -ne 0 ]; then
        printf 'chat\n' > "$work/locked.txt"
        chmod 000 "$work/locked.txt"
        cases+=("$work/locked.txt|pendu: $work/locked.txt : permission refusee")
    fi
    for list_case in "${cases[@]}"; do
        IFS='|' read -r file expected <<< "$list_case"
        refused "$file" "$expected" "$@"
    done
    ;;
list-kinds)
    # What a list may hold, as editors and systems save French lists: each
    # kind refused names its line and what is wrong.
    printf 'chat\nch\xe8vre\n' > "$work/latin1.txt"
    printf 'a\xc0\xaf\n' > "$work/overlong.txt"
    printf 'ok\n\xed\xa0\x80\n' > "$work/surrogate.txt"
    printf '\xff\xfec\0h\0a\0t\0\r\0\n\0' > "$work/utf16le.txt"
    printf '\xfe\xff\0c\0h\0a\0t' > "$work/utf16be.txt"
    printf 'chat\n\xd0\xba\xd0\xbe\xd1\x82\n' > "$work/cyrillic.txt"
    printf '\xf0\x9f\x98\x80\n' > "$work/emoji.txt"
    printf 'ab\x1b]0;T\x07\n' > "$work/c0.txt"
    printf 'ab\xc2\x9b31m\n' > "$work/c1.txt"
    printf 'pomme\xc2\xa0de\xc2\xa0terre\n' > "$work/nbsp.txt"
    not_utf8="enregistrer la liste en UTF-8"
    untypable="ne se tape pas d'une seule touche"
    # file | what follows its name on standard error
    cases=(
        "latin1.txt|:2 : pas de l'UTF-8 (octet 0xE8) : $not_utf8"
        "overlong.txt|:1 : pas de l'UTF-8 (octet 0xC0) : $not_utf8"
        "surrogate.txt|:2 : pas de l'UTF-8 (octet 0xED) : $not_utf8"
        "utf16le.txt|:1 : la liste est en UTF-16 : l'enregistrer en UTF-8"
        "utf16be.txt|:1 : la liste est en UTF-16 : l'enregistrer en UTF-8"
        "cyrillic.txt|:2 : le caractere "$'\xd0\xba'" (U+043A) $untypable"
        "emoji.txt|:1 : le caractere "$'\xf0\x9f\x98\x80'" (U+1F600) $untypable"
        "c0.txt|:1 : un caractere de controle (U+001B) dans un mot"
        "c1.txt|:1 : un caractere de controle (U+009B) dans un mot"
        "nbsp.txt|:1 : une espace insecable au milieu d'un mot (un seul mot par ligne)"
    )
    for list_case in "${cases[@]}"; do
        IFS='|' read -r file expected <<< "$list_case"
        refused "$work/$file" "pendu: $work/$file$expected" "$@"
    done
    # Each kind accepted, in one list joined from others: its words as a
    # key types them, one a game.
    {
        printf '\xef\xbb\xbfstra\xc3\x9fe\r\n'     # ss
        printf 'e\xcc\x81le\xcc\x80ve\n'             # accents after their letters
        printf '\xef\xbb\xbf\xc2\xa0loup\xe2\x80\xaf\r\n' # a second list, no-break spaces
        printf 'aujourd\xe2\x80\x99hui\n'            # the typographic apostrophe
        printf '\xc5\x81\xc3\xb3d\xc5\xba\n'            # Latin Extended-A
        printf '\xc3\x85ngstr\xc3\xb6m\n'            # Latin-1
    } > "$work/accepted.txt"
    losses 6 > "$work/session"
    bounded "$@" --mots "$work/accepted.txt" < "$work/session" > "$work/out" 2> "$work/err"
    [ "$status" -eq 0 ] || fail "accepted: status $status, $(cat "$work/err")"
    shown=$(revealed "$work/out" | LC_ALL=C sort | tr '\n' ' ')
    [ "$shown" = "Angstrom Lodz aujourd'hui eleve loup strasse " ] || fail "accepted: $shown"
    echo "ok: $shown"
    ;;
deck)
    # Nine games on three words: each word three times, once in every
    # round of three, never twice in a row.
    printf 'aaaa\nbbbb\ncccc\n' > "$work/three.txt"
    losses 9 > "$work/session"
    bounded "$@" --mots "$work/three.txt" < "$work/session" > "$work/out"
    [ "$status" -eq 0 ] || fail "status $status"
    mapfile -t shown < <(revealed "$work/out")
    [ "${#shown[@]}" -eq 9 ] || fail "${#shown[@]} words shown, not 9"
    for round in 0 3 6; do
        [ "$(printf '%s\n' "${shown[@]:round:3}" | sort | tr '\n' ' ')" = "aaaa bbbb cccc " ] ||
            fail "round $((round / 3 + 1)): ${shown[*]:round:3}"
    done
    for game in 1 2 3 4 5 6 7 8; do
        [ "${shown[game]}" != "${shown[game - 1]}" ] || fail "twice in a row: ${shown[*]}"
    done
    echo "ok: ${shown[*]}"
    ;;
runs-differ)
    # Two runs on a thousand words: three games each, in other orders.
    awk 'BEGIN { for (i = 0; i < 1000; i++) printf "mot%c%c%c\n", 97 + i % 26,
        97 + int(i / 26) % 26, 97 + int(i / 676) }' > "$work/thousand.txt"
    losses 3 > "$work/session"
    for run in 1 2; do
        bounded "$@" --mots "$work/thousand.txt" < "$work/session" > "$work/out$run"
        [ "$status" -eq 0 ] || fail "status $status"
        [ "$(revealed "$work/out$run" | wc -l)" -eq 3 ] || fail "run $run: not three words"
    done
    [ "$(revealed "$work/out1")" != "$(revealed "$work/out2")" ] ||
        fail "two runs drew the same words: $(revealed "$work/out1" | tr '\n' ' ')"
    echo "ok: $(revealed "$work/out1" | tr '\n' ' ')/ $(revealed "$work/out2" | tr '\n' ' ')"
    ;;
shipped-list)
    # The list compiled in: every word drawn is one of the shipped file's,
    # nothing beside the game needed.
    losses 3 > "$work/session"
    bounded "$@" --seul < "$work/session" > "$work/out"
    [ "$status" -eq 0 ] || fail "status $status"
    grep -v -e '^#' -e '^$' "$shipped_list" | tr -d '\r' > "$work/shipped"
    mapfile -t shown < <(revealed "$work/out")
    [ "${#shown[@]}" -eq 3 ] || fail "${#shown[@]} words shown, not 3"
    for word in "${shown[@]}"; do
        grep -q -x -F -e "$word" "$work/shipped" || fail "$word is not in $shipped_list"
    done
    echo "ok: ${shown[*]}"
    ;;
standard-descriptors-closed)
    # The list is read before the game, never as its input or its output:
    # with one of them closed, the game reports the closed one.
    printf 'listeouverte\n' > "$work/list.txt"
    prompts=$'Le jeu du pendue\n_ _ _ _ _ _ _ _ _ _ _ _ \nVotre reponse ou une lettre : \n'
    bounded "$@" --mots "$work/list.txt" <&- > "$work/out" 2> "$work/err"
    [ "$status" -eq 1 ] || fail "input closed: status $status"
    [ "$(cat "$work/err")" = "pendu: erreur de lecture : flux ferme" ] ||
        fail "input closed: $(cat "$work/err")"
    [ "$(cat "$work/out"; echo .)" = "$prompts." ] || fail "input closed: $(cat -A "$work/out")"
    bounded "$@" --mots "$work/list.txt" < /dev/null >&- 2> "$work/err"
    [ "$status" -eq 1 ] || fail "output closed: status $status"
    [ "$(cat "$work/err")" = "pendu: erreur d'ecriture : flux ferme" ] ||
        fail "output closed: $(cat "$work/err")"
    echo "ok: a closed input or output is said as such"
    if command -v strace > /dev/null; then
        # With all three closed, the list takes a descriptor above them.
        strace -o "$work/trace" -e trace=read "$@" --mots "$work/list.txt" <&- >&- 2>&-
        grep -E '^read\([0-9]+, "listeouverte' "$work/trace" > "$work/reads" ||
            fail "no read of the list: $(head -c 500 "$work/trace")"
        fd=$(sed -E 's/^read\(([0-9]+),.*/\1/' "$work/reads" | sort -u)
        [ "$fd" -gt 2 ] || fail "the list was read on descriptor $fd"
        echo "ok: all three closed, the list read on descriptor $fd"
    else
        echo "strace is not installed: the descriptor of the list is not checked"
    fi
    ;;
list-from-a-pipe)
    # A list that says no size, as a shell's process substitution gives.
    bounded "$@" --mots <(printf 'chat\nchien\n') <<< "$eleven_misses$eleven_misses" > "$work/out"
    [ "$status" -eq 0 ] || fail "status $status"
    [ "$(revealed "$work/out" | sort | tr '\n' ' ')" = "chat chien " ] ||
        fail "words shown: $(revealed "$work/out" | tr '\n' ' ')"
    echo "ok: a list from a pipe"
    ;;
windows-paths)
    # Under Wine: a path with backslashes from the current folder, and one
    # with a drive letter (Z: is /); read as bytes, CR LF and all.
    mkdir -p "$work/listes"
    printf 'fenetre\r\n' > "$work/listes/mots.txt"
    printf 'une ligne\r\n' > "$work/listes/faute.txt"
    drive_path="Z:${work//\//\\}\\listes\\mots.txt"
    for path in 'listes\mots.txt' "$drive_path"; do
        (cd "$work" && bounded "$@" --mots "$path" <<< "$eleven_misses" > "$work/out")
        [ "$(revealed "$work/out")" = fenetre ] || fail "$path: $(text_of "$work/out" | tail -n 5)"
        echo "ok: $path"
    done
    # A name outside the ANSI code page, typed in UTF-8 (which Wine turns
    # into the UTF-16 command line a Windows program gets): found, and said
    # as given when it is not.
    printf 'fenetre\r\n' > "$work/listes/słowa.txt"
    (
        export LC_ALL=C.UTF-8
        cd "$work" && bounded "$@" --mots 'listes\słowa.txt' <<< "$eleven_misses" > "$work/out"
        [ "$(revealed "$work/out")" = fenetre ] || fail "słowa.txt: $(text_of "$work/out" | tail -n 5)"
        cd "$work" && bounded "$@" --mots 'listes\żaden.txt' < /dev/null 2> "$work/err"
        [ "$(text_of "$work/err")" = "pendu: listes\żaden.txt : fichier ou dossier introuvable" ] ||
            fail "a missing żaden.txt is said as $(cat "$work/err")"
    ) || exit 1
    echo "ok: listes\słowa.txt"
    # A Ctrl-Z, which ends a file read as text, is read: the control
    # character it is faults its line, where a file read as text would
    # have ended before it with a word to play.
    printf 'fen\x1aetre\r\n' > "$work/listes/ctrl-z.txt"
    bounded "$@" --mots "$work/listes/ctrl-z.txt" <<< "$eleven_misses" > "$work/out" 2> "$work/err"
    [ "$status" -eq 2 ] || fail "the list read as text: $(revealed "$work/out" | cat -A)"
    [ "$(text_of "$work/err")" = "pendu: $work/listes/ctrl-z.txt:1 : un caractere de controle (U+001A) dans un mot" ] ||
        fail "the Ctrl-Z is said as $(cat "$work/err")"
    echo "ok: read as bytes"
    (cd "$work" && bounded "$@" --mots 'listes\faute.txt' < /dev/null 2> "$work/err")
    [ "$(text_of "$work/err")" = "pendu: listes\\faute.txt:1 : un blanc au milieu d'un mot (un seul mot par ligne)" ] ||
        fail "the fault is said as $(cat "$work/err")"
    echo "ok: the fault names the file as given"
    ;;
daily-words)
    # Days whose words were given once and for all, the same on every
    # system: each day's game is one game alone on its word, with the
    # screens of a game alone on a list of that word, and then it ends.
    printf 'banque\n' > "$work/banque.txt"
    for session in $'b\nz\nbanque\n\nchat\n' "$eleven_misses"; do
        bounded "$@" --jour 2026-12-01 <<< "$session" > "$work/daily"
        [ "$status" -eq 0 ] || fail "status $status"
        bounded "$@" --mots "$work/banque.txt" --parties 1 <<< "$session" > "$work/alone"
        cmp -s "$work/daily" "$work/alone" ||
            fail "the day's game differs from a game alone: $(diff "$work/daily" "$work/alone" | head -n 5)"
    done
    echo "ok: the day's game is a game alone on its word"
    # date | its word
    pinned=(
        "2026-12-01|banque" "2026-12-31|espadrille" "2027-01-01|auteur" "2028-02-29|course"
        "2029-07-14|clown" "2032-03-26|genou" "2032-03-27|banque"
    )
    for day in "${pinned[@]}"; do
        IFS='|' read -r date word <<< "$day"
        bounded "$@" --jour "$date" <<< "$eleven_misses" > "$work/out"
        [ "$(revealed "$work/out")" = "$word" ] || fail "$date: $(revealed "$work/out"), not $word"
        echo "ok: $date $word"
    done
    ;;
daily-year)
    # The days of a leap year, each its own word of the list that ships.
    grep -v -e '^#' -e '^$' "$shipped_list" | tr -d '\r' > "$work/shipped"
    mapfile -t dates < <(seq 0 365 | sed 's/.*/2028-01-01 + & days/' | date -u -f - +%F)
    [ "${dates[365]}" = 2028-12-31 ] || fail "the year ends on ${dates[365]}"
    for date in "${dates[@]}"; do
        bounded "$@" --jour "$date" <<< "$eleven_misses" >> "$work/out"
        [ "$status" -eq 0 ] || fail "$date: status $status"
    done
    revealed "$work/out" > "$work/words"
    [ "$(wc -l < "$work/words")" -eq 366 ] || fail "$(wc -l < "$work/words") words for 366 days"
    if grep -v -x -F -f "$work/shipped" "$work/words" > "$work/strangers"; then
        fail "not in $shipped_list: $(head -n 3 "$work/strangers")"
    fi
    [ "$(sort -u "$work/words" | wc -l)" -eq 366 ] ||
        fail "366 days, $(sort -u "$work/words" | wc -l) words: $(sort "$work/words" | uniq -d | head -n 3)"
    echo "ok: 366 days, 366 words, from $(head -n 1 "$work/words") to $(tail -n 1 "$work/words")"
    ;;
daily-today)
    # Without a date, the day is today's where the player is, as TZ says:
    # UTC-12 and UTC+14 are never on the same date, and each gets the word
    # of its own. The zones are written as both POSIX and the Windows C
    # runtime read them; a run over a zone's midnight is made again.
    words=()
    for zone in AAA12 BBB-14; do
        for _ in 1 2 3; do
            today=$(TZ=$zone date +%F)
            bounded env TZ="$zone" "$@" --jour <<< "$eleven_misses" > "$work/today"
            [ "$(TZ=$zone date +%F)" != "$today" ] || break
        done
        [ "$status" -eq 0 ] || fail "TZ=$zone: status $status"
        bounded "$@" --jour "$today" <<< "$eleven_misses" > "$work/dated"
        [ "$(revealed "$work/today")" = "$(revealed "$work/dated")" ] ||
            fail "TZ=$zone: $(revealed "$work/today") today, $(revealed "$work/dated") on $today"
        words+=("$(revealed "$work/today")")
        echo "ok: TZ=$zone, $today: ${words[-1]}"
    done
    [ "${words[0]}" != "${words[1]}" ] || fail "both zones played ${words[0]}"
    ;;
*)
    fail "no case $case_name"
    ;;
esac
echo "ok: $case_name"
