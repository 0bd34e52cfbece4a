#!/usr/bin/env bash
# Runs every build command the README shows (the lines of its code blocks
# that start with cmake or emcmake), as a newcomer would: in a fresh clone
# of the committed tree, or with --here in this tree, which CI's clone is.
# The game a command starts reads no input; an install goes into a staging
# folder, not the system.
#   tools/readme-builds.sh [--here]
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/lib.sh

mapfile -t commands < <(sed -n 's/^ \{4,\}\(\(emcmake \)\{0,1\}cmake .*\)$/\1/p' README.md)
for wanted in '-B build ' '-B build-windows ' '-B build-web ' '-B build-bench ' 'cmake --install '; do
    printf '%s\n' "${commands[@]}" | grep -q -e "$wanted" ||
        fail "the README shows no command with '$wanted'"
done

stage=$(mktemp -d)
made=("$stage")
if [ "${1-}" = --here ]; then
    tree=$PWD
else
    tree=$(mktemp -d)
    made+=("$tree")
    git clone -q . "$tree"
fi
trap 'rm -rf "${made[@]}"' EXIT
cd "$tree"
# What a packager's machine sets; the commands stay as the README has them.
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs DESTDIR=$stage
for command in "${commands[@]}"; do
    echo "README: $command"
    bash -c "$command" < /dev/null > "$stage/log" 2>&1 || {
        tail -n 30 "$stage/log"
        fail "the README's command failed: $command"
    }
done
[ -x "$stage/usr/local/bin/pendu" ] || fail "the README's install put no bin/pendu in /usr/local"
echo "ok: every build command of the README"
