#!/usr/bin/env bash
# Constraint engine benchmark: builds the benchmark program (its own CMake
# project, Release), generates a PPD with 300 options and 5000 constraints,
# and prints the time of the extended constraint map (build + one lookup per
# choice) against libcups ppdConflicts re-run for every choice, and the ratio.
# Exit status 0 when the map is faster.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${KQ_BENCH_BUILD:-$root/build-bench/constraints}"
options="${KQ_BENCH_OPTIONS:-300}"
constraints="${KQ_BENCH_CONSTRAINTS:-5000}"
rounds="${KQ_BENCH_ROUNDS:-3}"

bash "$root/scripts/setup.sh"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 >/dev/null

ppd="$build/large-$options-$constraints.ppd"
"$build/constraints_bench" generate "$ppd" "$options" "$constraints"
"$build/constraints_bench" run "$ppd" "$rounds"
