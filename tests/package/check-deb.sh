#!/usr/bin/env bash
# Checks a built Debian package of pendu: its control fields, its files, the
# unpacked game playing golden sessions, for two and alone, and alone with
# the list it carries, its manual page rendering without a warning, and its
# menu entry and software-centre metadata as their validators read them.
#   check-deb.sh PACKAGE.deb
set -euo pipefail
deb=$1
here=$(cd "$(dirname "$0")" && pwd)
golden=$here/../golden
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

# shellcheck source=../../tools/lib.sh
. "$here/../../tools/lib.sh"

[ "$(dpkg-deb -f "$deb" Package)" = pendu ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section $(dpkg-deb -f "$deb" Section)"
dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "no computed dependencies"
dpkg-deb -f "$deb" Description | sed -n 2p | grep -q . || fail "no long description"

dpkg-deb -x "$deb" "$root"
desktop=usr/share/applications/pendu.desktop
metainfo=usr/share/metainfo/invalid.users.pendu.metainfo.xml
for file in usr/games/pendu usr/share/man/man6/pendu.6.gz usr/share/doc/pendu/copyright \
    usr/share/doc/pendu/changelog.gz usr/share/doc/pendu/README.md "$desktop" "$metainfo" \
    usr/share/icons/hicolor/scalable/apps/pendu.svg; do
    [ -f "$root/$file" ] || fail "$file missing"
done

# The entry starts the game in a terminal, by the name the package gives it.
for line in Exec=pendu Icon=pendu Terminal=true 'Categories=Game;LogicGame;'; do
    grep -qx -e "$line" "$root/$desktop" || fail "the menu entry has no $line"
done
if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$root/$desktop" || fail "desktop-file-validate rejects the menu entry"
else
    echo "menu entry check skipped: apt-get install desktop-file-utils"
fi
if command -v appstreamcli > /dev/null; then
    appstreamcli validate --no-net "$root/$metainfo" > "$root/appstream.txt" ||
        fail "appstreamcli rejects the metadata: $(cat "$root/appstream.txt")"
else
    echo "metadata check skipped: apt-get install appstream"
fi

bash "$golden/check.sh" "$golden/won_by_word.in" "$golden/won_by_word.out" \
    "$root/usr/games/pendu" || fail "the unpacked game plays the session wrongly"
bash "$golden/check.sh" "$golden/solo/won_by_word.in" "$golden/solo/won_by_word.out" \
    "$root/usr/games/pendu" --mots "$golden/solo/un_mot.txt" ||
    fail "the unpacked game plays alone wrongly"
# The list that ships is in the game itself.
"$root/usr/games/pendu" --seul < /dev/null | sed -n 2p | grep -q -x -E '(_ ){4,12}' ||
    fail "the unpacked game does not play alone with its own list"

gunzip -c "$root/usr/share/man/man6/pendu.6.gz" > "$root/pendu.6"
groff -man -Tutf8 -ww -z "$root/pendu.6" 2> "$root/groff.err" || fail "groff failed"
[ ! -s "$root/groff.err" ] || fail "groff warns: $(cat "$root/groff.err")"
if command -v man > /dev/null; then
    MANWIDTH=80 man --warnings -l "$root/pendu.6" > "$root/man.txt" 2> "$root/man.err"
    [ ! -s "$root/man.err" ] || fail "man warns: $(cat "$root/man.err")"
    grep -q 'EXIT STATUS' "$root/man.txt" || fail "the page has no exit status"
fi
echo "ok: $deb"
