#!/usr/bin/env bash
# The project's test command. Its stages, each named as it starts and showing
# its own progress:
#   setup      the Debian packages the build and the tests need
#   build      everything, tests included, with AddressSanitizer and
#              UndefinedBehaviorSanitizer, warnings as errors
#   package    the Debian package users install (scripts/package.sh: its
#              Release build, lintian)
#   fuzz       a short run of each libFuzzer target (scripts/fuzz.sh)
#   tests      every test of the sanitizer build: unit tests, golden printer
#              streams, Ghostscript rendering the inserted PostScript, the
#              shipped PPDs, and the end-to-end jobs through a private CUPS
#              scheduler on the package's files
# The time of each stage closes the output. Every build compiles through
# ccache (scripts/build_env.sh), so a run compiles only what changed since
# the last one; the sanitizer build links with lld and keeps line tables
# (enough for the sanitizers' reports) instead of full debug information.
# Every stage runs even when an earlier one failed. Exit status: ctest's, or 1
# when another stage failed.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/build_env.sh
status=0

kq_stage "setup: Debian packages"
bash scripts/setup.sh

BUILD="${KQ_TEST_BUILD_DIR:-build-test}"
kq_stage "build: sanitizers, warnings as errors ($BUILD)"
LINK=-fuse-ld=lld
cmake -S . -B "$BUILD" -DKQ_SANITIZE=ON -DKQ_WERROR=ON -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DCMAKE_EXE_LINKER_FLAGS="$LINK" -DCMAKE_SHARED_LINKER_FLAGS="$LINK" -DCMAKE_MODULE_LINKER_FLAGS="$LINK" \
  "${KQ_CCACHE_ARGS[@]}" >/dev/null
if ! cmake --build "$BUILD" -j"$(nproc)"; then
  echo "test: the sanitizer build failed" >&2
  kq_stage_times
  exit 1
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# The package users install; the end-to-end tests print through its files.
kq_stage "package: Release build, lintian"
if package=$(bash scripts/package.sh "$BUILD/package-out" | tail -n 1) && [ -f "$package" ]; then
  export KQ_E2E_PACKAGE="$package"
  echo "package: $package" >&2
else
  echo "test: the package could not be built" >&2
  status=1
fi

kq_stage "fuzz: ${KQ_FUZZ_SECONDS:-10}s per target"
bash scripts/fuzz.sh || { echo "test: fuzzing failed" >&2; status=1; }

# ctest last, so its summary is next to the stage times.
kq_stage "tests: ctest"
ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)" --timeout 600 || status=$?

kq_stage_times
if [ "$status" -ne 0 ]; then echo "test: FAILED (status $status)" >&2; else echo "test: all stages passed" >&2; fi
exit "$status"
