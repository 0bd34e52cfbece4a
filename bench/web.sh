#!/usr/bin/env bash
# The web page's costs (bench/web.mjs), on a fresh build of the site.
#   bench/web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/lib.sh
command -v emcmake > /dev/null || fail "Emscripten is missing: tools/install-test-tools.sh installs it"
configure_web build-web -DCMAKE_BUILD_TYPE=Release
cmake --build build-web > /dev/null
PENDU_SITE=build-web/site PENDU_NODE_MODULES=build-web/web/node_modules node bench/web.mjs
