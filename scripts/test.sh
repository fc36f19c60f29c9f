#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test (unit, golden streams, end to end); builds the Debian
# package (scripts/package.sh, lintian included), on whose files the end-to-end
# test runs. Exit status: ctest's, or 1 when the package or fuzzing failed.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

BUILD="${KQ_TEST_BUILD_DIR:-build-test}"
cmake -S . -B "$BUILD" -DKQ_SANITIZE=ON -DKQ_WERROR=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$BUILD" -j"$(nproc)" 2>&1 | grep -E 'warning|error' || true
cmake --build "$BUILD" -j"$(nproc)" >/dev/null

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
# The package users install; the end-to-end test prints through its files.
if package=$(bash scripts/package.sh "$BUILD/package-out" | tail -n 1) && [ -f "$package" ]; then
  export KQ_E2E_PACKAGE="$package"
else
  echo "test: the package could not be built" >&2
  status=1
fi
# A short fuzzing run of the document and options paths.
bash scripts/fuzz.sh || status=1

# ctest last, so its summary closes the output.
ctest --test-dir "$BUILD" --output-on-failure -j2 --timeout 600 || status=$?
exit "$status"
