#!/usr/bin/env bash
# What very long words cost the whole process: peak resident memory of a
# game on a 10,000,000-byte word (two letters found, a miss, the word
# typed), the time of 1 MB, 10 MB and 100 MB words, and, on Linux, that a
# whole session starts no child process and opens no file.
#   bench/long_word.sh [BUILD_DIR]     (default build-bench, built first)
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/lib.sh
build=${1:-build-bench}
build_for_bench "$build"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

game_on_word_of() {
    local size=$1
    {
        head -c $((size - 2)) /dev/zero | tr '\0' a
        printf 'bc\na\nb\nz\n'
        head -c $((size - 2)) /dev/zero | tr '\0' a
        printf 'bc\n\n'
    } > "$work/game$size"
}

declare -A seconds
for size in 1000000 10000000 100000000; do
    game_on_word_of "$size"
    /usr/bin/time -f '%e %M' -o "$work/measure" "$build/pendu" < "$work/game$size" > /dev/null
    read -r elapsed rss_kib < "$work/measure"
    seconds[$size]=$elapsed
    echo "word of $size bytes: $elapsed s, peak resident $((rss_kib / 1024)) MiB"
    if [ "$size" -eq 10000000 ]; then
        limit_kib=$(((35 * size / 10) / 1024 + 4096))
        echo "  goal at 10 MB: at most $((limit_kib / 1024)) MiB (3.5 times the word plus 4 MiB):" \
            "$([ "$rss_kib" -le "$limit_kib" ] && echo met || echo MISSED)"
    fi
done
python3 -c "import sys; r = float(sys.argv[2]) / max(float(sys.argv[1]), 0.01); \
print(f'100 MB against 10 MB: {r:.1f} times (goal: at most 12)')" \
    "${seconds[10000000]}" "${seconds[100000000]}"

if command -v strace > /dev/null; then
    strace -f -e trace=process,openat -o "$work/trace" "$build/pendu" \
        < tests/golden/won_by_word.in > /dev/null
    # The loader's and the C library's own files aside.
    others=$(grep -v -E '^[0-9]+ +(execve|exit_group|\+\+\+)' "$work/trace" |
        grep -v -E 'openat\(.*"(/etc/ld\.so\.cache|/lib/|/usr/lib/|/usr/share/locale)' || true)
    if [ -z "$others" ]; then
        echo "strace: no child process, no file opened"
    else
        echo "strace: unexpected calls:"
        echo "$others"
    fi
fi
