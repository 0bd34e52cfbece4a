#!/usr/bin/env bash
# The web page's costs (bench/web.mjs) and Lighthouse's scores of it on a
# phone (bench/lighthouse.mjs), on a fresh build of the site.
#   bench/web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/lib.sh
command -v emcmake > /dev/null || fail "Emscripten is missing: tools/install-test-tools.sh installs it"
configure_web build-web -DCMAKE_BUILD_TYPE=Release
cmake --build build-web > /dev/null
PENDU_SITE=build-web/site PENDU_NODE_MODULES=build-web/web/node_modules node bench/web.mjs

# Lighthouse as its lock file pins it, in the build tree, installed again
# only when the lock file changes.
lighthouse=build-web/bench/lighthouse
if ! cmp -s bench/lighthouse/package-lock.json "$lighthouse/package-lock.json"; then
    mkdir -p "$lighthouse"
    cp bench/lighthouse/package.json bench/lighthouse/package-lock.json "$lighthouse/"
    (cd "$lighthouse" && npm ci --no-audit --no-fund --loglevel=error)
fi
PENDU_SITE=build-web/site PENDU_NODE_MODULES=build-web/web/node_modules \
    PENDU_LIGHTHOUSE_MODULES="$lighthouse/node_modules" node bench/lighthouse.mjs
