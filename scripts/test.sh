#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test (unit, golden streams, end to end). Exit status is ctest's.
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
# A short fuzzing run of the document and options paths.
bash scripts/fuzz.sh || status=1

# ctest last, so its summary closes the output.
ctest --test-dir "$BUILD" --output-on-failure -j2 --timeout 600 || status=$?
exit "$status"
