#!/usr/bin/env bash
# What a long word list costs the game alone: a list of a million words
# (about 12 MB, one word in ten with an accent to fold) read and the first
# game shown, `pendu --mots LIST < /dev/null`, side by side with
# `shuf -n 1 LIST`, which also reads the whole file to draw one line; the
# ratio of their times, and the game's peak resident memory against three
# times the file's size plus 4 MiB.
#   bench/word_list.sh [BUILD_DIR]     (default build-bench, built first)
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/lib.sh
build=${1:-build-bench}

need_hyperfine
build_for_bench "$build"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
list=$work/million.txt

python3 - "$list" << 'PY'
import random, sys
draw = random.Random(16)
letters = "abcdefghijklmnopqrstuvwxyz"
with open(sys.argv[1], "w", encoding="utf-8", newline="\n") as out:
    for number in range(1_000_000):
        word = "".join(draw.choice(letters) for _ in range(draw.randint(8, 14)))
        if number % 10 == 0:
            word = word[:3] + "\u00e9" + word[4:]
        out.write(word + "\n")
PY
size=$(wc -c < "$list")
echo "list: $(wc -l < "$list") words, $size bytes"

# The game must read the list and show its first game, not refuse it.
"$build/pendu" --mots "$list" < /dev/null > "$work/first" ||
    fail "the game refused the list"
[ "$(sed -n 1p "$work/first")" = "Le jeu du pendue" ] || fail "no first game"

hyperfine -N --warmup 3 --runs 20 --export-json "$work/times.json" \
    --command-name pendu "$build/pendu --mots $list" \
    --command-name shuf "shuf -n 1 $list" > /dev/null
python3 - "$work/times.json" << 'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
pendu, shuf = results["pendu"]["mean"], results["shuf"]["mean"]
print(f"read and first game shown: pendu {pendu * 1000:.0f} ms, shuf -n 1 {shuf * 1000:.0f} ms, "
      f"ratio {pendu / shuf:.2f} (goal: at most 2)")
cpu = {name: r["user"] + r["system"] for name, r in results.items()}
print(f"CPU time: pendu {cpu['pendu'] * 1000:.0f} ms, shuf -n 1 {cpu['shuf'] * 1000:.0f} ms, "
      f"ratio {cpu['pendu'] / cpu['shuf']:.2f}")
PY

/usr/bin/time -f '%M' -o "$work/memory" "$build/pendu" --mots "$list" < /dev/null > /dev/null
rss_kib=$(cat "$work/memory")
limit_kib=$((3 * size / 1024 + 4096))
echo "peak resident memory: $((rss_kib / 1024)) MiB, goal at most $((limit_kib / 1024)) MiB" \
    "(3 times the list plus 4 MiB): $([ "$rss_kib" -le "$limit_kib" ] && echo met || echo MISSED)"
