#!/usr/bin/env bash
# What a long word list costs the game alone: lists of a million words
# (about 12 MB), one with one word in ten holding an accent to fold and one
# of plain letters only, each read and its first game shown,
# `pendu --mots LIST < /dev/null`, side by side with `shuf -n 1 LIST`,
# which also reads the whole file to draw one line; the ratio of their
# times (goal: at most 1.5), and the game's peak resident memory against
# twice the file's size plus 4 MiB.
#   bench/word_list.sh [BUILD_DIR]     (default build-bench, built first)
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/lib.sh
build=${1:-build-bench}

need_hyperfine
build_for_bench "$build"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work/accents.txt" "$work/plain.txt" << 'PY'
import random, sys
letters = "abcdefghijklmnopqrstuvwxyz"
for path, accents in ((sys.argv[1], True), (sys.argv[2], False)):
    draw = random.Random(16)
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        for number in range(1_000_000):
            word = "".join(draw.choice(letters) for _ in range(draw.randint(8, 14)))
            if accents and number % 10 == 0:
                word = word[:3] + "\u00e9" + word[4:]
            out.write(word + "\n")
PY

for kind in accents plain; do
    list=$work/$kind.txt
    size=$(wc -c < "$list")
    echo "list with $kind: $(wc -l < "$list") words, $size bytes"

    # The game must read the list and show its first game, not refuse it.
    "$build/pendu" --mots "$list" < /dev/null > "$work/first" ||
        fail "the game refused the list"
    [ "$(sed -n 1p "$work/first")" = "Le jeu du pendue" ] || fail "no first game"

    hyperfine -N --warmup 3 --runs 30 --export-json "$work/times.json" \
        --command-name pendu "$build/pendu --mots $list" \
        --command-name shuf "shuf -n 1 $list" > /dev/null
    python3 - "$work/times.json" << 'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
def figures(name):
    times = results[name]["times"]
    return results[name]["mean"], min(times)
(pendu, pendu_best), (shuf, shuf_best) = figures("pendu"), figures("shuf")
print(f"  read and first game shown: pendu {pendu * 1000:.1f} ms, shuf -n 1 {shuf * 1000:.1f} ms "
      f"(means of 30), ratio {pendu / shuf:.2f}; best runs {pendu_best * 1000:.1f} and "
      f"{shuf_best * 1000:.1f} ms, ratio {pendu_best / shuf_best:.2f} (goal: at most 1.5)")
cpu = {name: r["user"] + r["system"] for name, r in results.items()}
print(f"  CPU time: pendu {cpu['pendu'] * 1000:.1f} ms, shuf -n 1 {cpu['shuf'] * 1000:.1f} ms, "
      f"ratio {cpu['pendu'] / cpu['shuf']:.2f}")
PY

    /usr/bin/time -f '%M' -o "$work/memory" "$build/pendu" --mots "$list" < /dev/null > /dev/null
    rss_kib=$(cat "$work/memory")
    limit_kib=$((2 * size / 1024 + 4096))
    echo "  peak resident memory: $((rss_kib / 1024)) MiB ($rss_kib KiB), goal at most" \
        "$((limit_kib / 1024)) MiB (twice the list plus 4 MiB):" \
        "$([ "$rss_kib" -le "$limit_kib" ] && echo met || echo MISSED)"
done
