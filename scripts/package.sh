#!/usr/bin/env bash
# Builds the Debian package of the driver: a Release build without the tests,
# installed below /usr, packed by CPack from what `cmake --install` installs,
# checked by lintian (any error or warning fails). Copies the package to OUTPUT_DIR
# (default out/) and prints its path as the last line of standard output;
# the build's progress and lintian's findings go to standard error.
# Usage: package.sh [OUTPUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
source scripts/build_env.sh

BUILD="${KQ_PACKAGE_BUILD_DIR:-build-package}"
OUT="${1:-out}"
if ! kq_release_build "$BUILD"; then
  echo "package: build failed" >&2
  exit 1
fi

rm -rf "$BUILD/package"
cpack --config "$BUILD/CPackConfig.cmake" -B "$(readlink -f "$BUILD")/package" >/dev/null
debs=("$BUILD"/package/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "package: expected one .deb in $BUILD/package" >&2; exit 1; }

# Notes are shown; an error or a warning fails the package.
echo "package: lintian ${debs[0]}" >&2
lintian --fail-on error,warning --tag-display-limit 0 "${debs[0]}" >&2

mkdir -p "$OUT"
cp "${debs[0]}" "$OUT/"
readlink -f "$OUT/$(basename "${debs[0]}")"
