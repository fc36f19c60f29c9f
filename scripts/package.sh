#!/usr/bin/env bash
# Builds the Debian package of the driver: a Release build without the tests,
# packed by CPack from what `cmake --install` installs, checked by lintian
# (any error fails). Copies the package to OUTPUT_DIR (default out/) and
# prints its path as the last line. Usage: package.sh [OUTPUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

BUILD="${KQ_PACKAGE_BUILD_DIR:-build-package}"
OUT="${1:-out}"
LOG="$BUILD/package-build.log"
mkdir -p "$BUILD"
if ! { cmake -S . -B "$BUILD" -DKQ_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=Release &&
       cmake --build "$BUILD" -j"$(nproc)"; } >"$LOG" 2>&1; then
  cat "$LOG" >&2
  echo "package: build failed" >&2
  exit 1
fi

rm -rf "$BUILD/package"
cpack --config "$BUILD/CPackConfig.cmake" -B "$(readlink -f "$BUILD")/package" >/dev/null
debs=("$BUILD"/package/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "package: expected one .deb in $BUILD/package" >&2; exit 1; }

# Warnings and notes are shown; an error fails the package.
lintian --fail-on error --tag-display-limit 0 "${debs[0]}" >&2

mkdir -p "$OUT"
cp "${debs[0]}" "$OUT/"
readlink -f "$OUT/$(basename "${debs[0]}")"
