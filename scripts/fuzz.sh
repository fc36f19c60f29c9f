#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (fuzz/, its own CMake project) and
# runs each for a few seconds on its seed corpus, with its dictionary when it
# has one. Exit status 1 when a target
# finds a fault, or when clang or its fuzzer runtime is missing
# (scripts/setup.sh installs both).
#   KQ_FUZZ_SECONDS   seconds per target (10)
#   KQ_FUZZ_BUILD_DIR build directory (build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build_env.sh

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found (run scripts/setup.sh)" >&2
  exit 1
fi
runtime="$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a 2>/dev/null || true)"
if [ ! -f "$runtime" ]; then
  echo "fuzz: clang's fuzzer runtime (libclang-rt-14-dev) not found (run scripts/setup.sh)" >&2
  exit 1
fi

BUILD="${KQ_FUZZ_BUILD_DIR:-build-fuzz}"
SECONDS_PER_TARGET="${KQ_FUZZ_SECONDS:-10}"
CC=clang CXX=clang++ cmake -S fuzz -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${KQ_CCACHE_ARGS[@]}" >/dev/null
TARGETS="ps_pass_fuzz options_fuzz"
# The build's progress on standard error.
cmake --build "$BUILD" -j"$(nproc)" --target $TARGETS >&2

work="$(mktemp -d /tmp/kq-fuzz-run.XXXXXX)"
trap 'rm -rf "$work"' EXIT
status=0
# Each target with its seed corpus.
for entry in ps_pass_fuzz:fuzz/corpus/ps options_fuzz:fuzz/corpus/options; do
  target="${entry%%:*}"
  seeds="${entry#*:}"
  mkdir -p "$work/$target"
  echo "fuzz: $target for ${SECONDS_PER_TARGET}s" >&2
  # A target's dictionary, when it has one (fuzz/<target>.dict).
  dict=()
  [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
  if ! "$BUILD/$target" -max_total_time="$SECONDS_PER_TARGET" -max_len=20000 -rss_limit_mb=2048 "${dict[@]}" \
      -artifact_prefix="$work/" -print_final_stats=0 "$work/$target" "$seeds" >"$work/$target.log" 2>&1; then
    tail -n 40 "$work/$target.log" >&2
    for a in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*; do
      [ -f "$a" ] && echo "fuzz: failing input (base64): $(base64 -w0 "$a")" >&2
    done
    status=1
  else
    grep -E '^Done|^#[0-9]+.*DONE' "$work/$target.log" | tail -n 1 >&2 || true
  fi
done
exit "$status"
