#!/usr/bin/env bash
# Dialog benchmark: pde-host opening every panel of five plug-ins (the
# printing features, account (its two panels), special pages and watermark
# plug-ins and the test plug-in under one name) and printing, on the generated PPD of 300
# options and 5000 constraints,
# against a libcups program that only opens that PPD, marks its defaults and
# runs ppdConflicts once. Prints the median wall time
# of each over KQ_BENCH_RUNS runs and their ratio; exit status 0 when the
# dialog stays within 3 times the baseline.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${KQ_BENCH_BUILD:-$root/build-bench}"
runs="${KQ_BENCH_RUNS:-31}"

bash "$root/scripts/setup.sh"
# The PPD generator of the constraint benchmark, the baseline, and the
# driver in Release without sanitizers (pde-host and the test plug-in).
cmake -S "$root/bench/constraints" -B "$build/constraints" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/constraints" -j2 >/dev/null
cmake -S "$here" -B "$build/dialog" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/dialog" -j2 >/dev/null
cmake -S "$root" -B "$build/driver" -DCMAKE_BUILD_TYPE=Release -DKQ_SANITIZE=OFF >/dev/null
cmake --build "$build/driver" -j2 --target pde-host testpde featurespde accountpde pagespde watermarkpde >/dev/null

ppd="$build/constraints/large-300-5000.ppd"
"$build/constraints/constraints_bench" generate "$ppd" 300 5000 >/dev/null
# The attributes that offer the account plug-in's panels, as the office
# models select them, the special pages panel and the watermark panel.
printf '%s\n' '*QZXAccountingSettings: "Default00-00"' '*QZXPrintTypeSettings: "Default00-00"' \
  '*QZXSpecialPagesSettings: "Default00-00"' '*QZXWatermarkSettings: "Default01-00"' >>"$ppd"
host="$build/driver/pde/host/script/pde-host"
# The test plug-in, the account, special pages and watermark plug-ins, and the printing features plug-in,
# whose support list names the generated options, so that it builds its
# groups and pages from all 300 of them.
plugins="$build/dialog-plugins"
rm -rf "$plugins"
mkdir -p "$plugins"
cp "$build/driver/pde-plugins/watermarkpde.so" "$plugins/"
cp -R "$build/driver/pde-plugins/watermarkpde.bundle" "$plugins/"
for name in testpde1; do
  cp "$build/driver/test-plugins/testpde.so" "$plugins/$name.so"
  cp -R "$build/driver/test-plugins/testpde.bundle" "$plugins/$name.bundle"
done
cp "$build/driver/pde-plugins/pagespde.so" "$plugins/"
cp -R "$build/driver/pde-plugins/pagespde.bundle" "$plugins/"
cp "$build/driver/pde-plugins/featurespde.so" "$plugins/"
cp -R "$build/driver/pde-plugins/featurespde.bundle" "$plugins/"
seq -f 'QZOpt%03g' 0 299 >"$plugins/featurespde.bundle/Lists/PMPPDKeysSupported.txt"
cp "$build/driver/pde-plugins/accountpde.so" "$plugins/"
cp -R "$build/driver/pde-plugins/accountpde.bundle" "$plugins/"
panels="$("$host" --ppd "$ppd" --plugins "$plugins" --list | wc -l)"
[ "$panels" -eq 6 ] || { echo "expected six panels, got $panels" >&2; exit 1; }

# Wall time in microseconds of one run of "$@".
run_us() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 ))
}

# The median of the numbers on standard input, in milliseconds.
median_ms() { sort -n | awk '{a[NR]=$1} END {printf "%.1f\n", a[int((NR+1)/2)] / 1000}'; }

# The two commands take turns, so that both see the same machine load.
base_times=() dialog_times=()
for _ in $(seq "$runs"); do
  base_times+=("$(run_us "$build/dialog/open_ppd" "$ppd")")
  dialog_times+=("$(run_us "$host" --ppd "$ppd" --plugins "$plugins")")
done
base=$(printf '%s\n' "${base_times[@]}" | median_ms)
dialog=$(printf '%s\n' "${dialog_times[@]}" | median_ms)
ratio=$(awk -v d="$dialog" -v b="$base" 'BEGIN {printf "%.2f", d / b}')
echo "open PPD, mark defaults, ppdConflicts once: $base ms"
echo "pde-host, five plug-ins, every panel opened and printed: $dialog ms"
echo "ratio: $ratio (target: at most 3)"
awk -v r="$ratio" 'BEGIN {exit !(r <= 3)}'
