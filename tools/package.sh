#!/usr/bin/env bash
# Builds the packages and checks them: the Debian package (build-package/),
# with lintian where it is installed (no error, no warning), and, where the
# Windows build exists, the Windows ZIP (build-windows/), played under Wine.
#   tools/package.sh [--werror]
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/lib.sh
werror=OFF
[ "${1-}" = --werror ] && werror=ON

configure build-package -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_INSTALL_BINDIR=games -DPENDU_DEBIAN_LAYOUT=ON -DPENDU_WARNINGS_AS_ERRORS="$werror"
cmake --build build-package
(cd build-package && cpack -G DEB > /dev/null)
deb=$(ls build-package/pendu_*.deb)
echo "built $deb"
if command -v lintian > /dev/null; then
    status=0
    lintian --fail-on error,warning "$deb" > build-package/lintian.txt 2>&1 || status=$?
    grep -v 'running with root privileges' build-package/lintian.txt || true
    [ "$status" -eq 0 ] || fail "lintian reports errors or warnings"
    echo "lintian: no error, no warning"
else
    echo "lintian skipped: it is not installed (apt-get install lintian)"
fi
bash tests/package/check-deb.sh "$deb"

# A plain install, as from source.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install build --prefix "$stage" > /dev/null 2>&1 || {
    configure build && cmake --build build --target pendu > /dev/null
    cmake --install build --prefix "$stage" > /dev/null
}
for file in bin/pendu share/man/man6/pendu.6 share/doc/pendu/README.md share/doc/pendu/LICENSE \
    share/applications/pendu.desktop share/icons/hicolor/scalable/apps/pendu.svg; do
    [ -f "$stage/$file" ] || fail "cmake --install did not install $file"
done
echo "ok: cmake --install"

if [ -f build-windows/pendu.exe ]; then
    cmake build-windows > /dev/null
    (cd build-windows && cpack -G ZIP > /dev/null)
    zip=$(ls build-windows/pendu-*-windows-x86_64.zip)
    echo "built $zip"
    WINEPREFIX=$PWD/build-windows/wineprefix WINEDEBUG=-all \
        bash tests/package/check-zip.sh "$zip" "$(wine_loader)"
fi
