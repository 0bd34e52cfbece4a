#!/usr/bin/env bash
# Builds the web page if need be, then serves it on this machine, for a
# browser on the same machine:
#   tools/serve-web.sh [PORT]     (default 8000)
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/lib.sh
port=${1:-8000}

command -v emcmake > /dev/null || fail "Emscripten is missing (apt-get install emscripten)"
configure_web build-web -DCMAKE_BUILD_TYPE=Release
cmake --build build-web > /dev/null

echo "pendu: open this address in a browser (Ctrl-C stops the server):"
exec node tools/serve-site.mjs build-web/site "$port"
