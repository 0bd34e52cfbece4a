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

echo "pendu: open http://127.0.0.1:$port/ in a browser (Ctrl-C stops the server)"
exec python3 - "$port" build-web/site << 'PY'
import functools
import http.server
import sys


class Site(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".mjs": "text/javascript"}

    def log_message(self, *arguments):
        pass


handler = functools.partial(Site, directory=sys.argv[2])
with http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), handler) as server:
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
PY
