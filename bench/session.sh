#!/usr/bin/env bash
# What a long scripted session costs: 2,000 complete games piped through
# pendu, output to /dev/null, side by side with a floor, a tiny C program
# that reads the same input and writes the same transcript with one write
# per line, as a line-flushed program must. Prints the ratio of CPU times.
#   bench/session.sh [BUILD_DIR]     (default build-bench, built first)
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/lib.sh
build=${1:-build-bench}

need_hyperfine
build_for_bench "$build"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Three kinds of game in turn: won by the word, lost by eleven misses, and
# ended by the count of found letters.
for game in $(seq 2000); do
    case $((game % 3)) in
    0) printf 'pendaison\ne\nz\nn\npendule\npendaison\n\n' ;;
    1) printf 'ours\na\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\n\n' ;;
    2) printf 'loup\nl\no\nu\np\n\n' ;;
    esac
done > "$work/session"
"$build/pendu" < "$work/session" > "$work/transcript"

cat > "$work/floor.c" << 'C'
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char *slurp(int fd, size_t *size) {
    size_t capacity = 1 << 16, used = 0;
    char *bytes = malloc(capacity);
    for (ssize_t got; (got = read(fd, bytes + used, capacity - used)) > 0;) {
        used += (size_t)got;
        if (used == capacity) bytes = realloc(bytes, capacity *= 2);
    }
    *size = used;
    return bytes;
}

int main(int argc, char **argv) {
    size_t input_size, size;
    free(slurp(0, &input_size));
    FILE *file = fopen(argv[argc - 1], "rb");
    char *text = slurp(fileno(file), &size);
    for (char *line = text, *end = text + size; line < end;) {
        char *next = memchr(line, '\n', (size_t)(end - line));
        next = next ? next + 1 : end;
        if (write(1, line, (size_t)(next - line)) < 0) return 1;
        line = next;
    }
    return 0;
}
C
cc -O2 -o "$work/floor" "$work/floor.c"
"$work/floor" "$work/transcript" < "$work/session" | cmp -s - "$work/transcript" ||
    fail "the floor does not write the transcript"

echo "session: $(wc -c < "$work/session") bytes in, $(wc -l < "$work/transcript") lines out"
hyperfine -N --warmup 3 --runs 30 --export-json "$work/times.json" \
    --command-name pendu "sh -c '\"\$0\" < \"\$1\"' $build/pendu $work/session" \
    --command-name floor "sh -c '\"\$0\" \"\$2\" < \"\$1\"' $work/floor $work/session $work/transcript"
python3 - "$work/times.json" << 'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
cpu = {name: r["user"] + r["system"] for name, r in results.items()}
print(f"CPU time: pendu {cpu['pendu'] * 1000:.1f} ms, floor {cpu['floor'] * 1000:.1f} ms, "
      f"ratio {cpu['pendu'] / cpu['floor']:.3f} (goal: at most 1.15)")
PY
