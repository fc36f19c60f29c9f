#!/usr/bin/env bash
# PostScript pass benchmark: generates a DSC document of about 256 MiB (tens
# of thousands of pages with structure comments and bp/ep page procedures),
# then times, in one run and on the same input, each writing into a pipe
# drained by a second process (as a CUPS backend reads a filter):
#   cat, jobfilter's normal pass, the normal pass with a text watermark on
#   every page and stapling on (examples/options/watermark_staple.options),
#   its decomposition pass, and the system's pstops filter.
# Wall times come from hyperfine (in rounds, see below), peak resident memory
# from GNU time; memory is also taken for a 1 MiB document to show that it
# does not grow with the document. Prints a Markdown table with the ratios
# against the targets, and keeps it in $work/results.md.
#
# Settings (environment): KQ_BENCH_SIZE_MIB (256), KQ_BENCH_RUNS (5 per
# round), KQ_BENCH_ROUNDS (3; the figure is the median of the rounds' medians),
# KQ_BENCH_BUILD (build-bench/ps), KQ_BENCH_DIR (a new directory under /tmp,
# removed at the end unless given), KQ_BENCH_BEFORE (a git revision: its
# jobfilter is built too, from `git archive` in KQ_BENCH_BUILD-before, and
# its three filter commands are timed in the same run, for before and after
# figures).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${KQ_BENCH_BUILD:-$root/build-bench/ps}"
size="${KQ_BENCH_SIZE_MIB:-256}"
runs="${KQ_BENCH_RUNS:-5}"
rounds="${KQ_BENCH_ROUNDS:-3}"
pstops=/usr/lib/cups/filter/pstops

# Tools: the project's packages, then hyperfine, GNU time and the system's
# pstops (Debian ships it in cups-core-drivers), installed when missing.
SETUP_EXTRAS="hyperfine time cups-core-drivers" bash "$root/scripts/setup.sh"

if [ -n "${KQ_BENCH_DIR:-}" ]; then
  work="$KQ_BENCH_DIR"
  mkdir -p "$work"
else
  work="$(mktemp -d /tmp/kq-bench-ps.XXXXXX)"
  trap 'rm -rf "$work"' EXIT
fi

# The filter as shipped: Release, no tests.
build_filter() {  # build_filter SOURCE BUILD
  cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DKQ_BUILD_TESTS=OFF -DKQ_SANITIZE=OFF >/dev/null
  cmake --build "$2" -j2 --target jobfilter >/dev/null
}
build_filter "$root" "$build"
jobfilter="$build/filter/jobfilter"
before="${KQ_BENCH_BEFORE:-}"
if [ -n "$before" ]; then
  # Beside the build, and built again from scratch when the revision changes
  # (git archive gives every file the commit's time).
  commit="$(git -C "$root" rev-parse --verify "$before^{commit}")"
  if [ "$(cat "$build-before/commit" 2>/dev/null)" != "$commit" ]; then
    rm -rf "$build-before"
    mkdir -p "$build-before/src"
    git -C "$root" archive "$commit" | tar -x -C "$build-before/src"
    echo "$commit" >"$build-before/commit"
  fi
  build_filter "$build-before/src" "$build-before/build"
  jobfilter_before="$build-before/build/filter/jobfilter"
fi
c++ -O2 -std=c++20 -o "$work/make_document" "$here/make_document.cpp"

doc="$work/document-$size.ps"
small="$work/document-1.ps"
pages="$("$work/make_document" "$doc" "$size")"
"$work/make_document" "$small" 1 >/dev/null
bytes="$(stat -c %s "$doc")"
lines="$(wc -l <"$doc")"

normal_ppd="$root/examples/ppd/kq-m3000-legacy.ppd"
decomp_ppd="$root/examples/ppd/kq-p9100-production.ppd"
# The filter's environment as the print system gives it; no job copy.
run_normal="env -u KQ_JOBCOPY_FLAG PPD='$normal_ppd' TMPDIR='$work' '$jobfilter' 1 bench bench 1 ''"
# The watermark job's options are read when the command runs (they hold quotes).
cp "$root/examples/options/watermark_staple.options" "$work/watermark.options"
run_watermark="env -u KQ_JOBCOPY_FLAG PPD='$normal_ppd' TMPDIR='$work' '$jobfilter' 1 bench bench 1 \"\$(cat '$work/watermark.options')\""
run_decomp="env -u KQ_JOBCOPY_FLAG PPD='$decomp_ppd' TMPDIR='$work' '$jobfilter' 1 bench bench 1 ''"
run_pstops="env PPD='$normal_ppd' TMPDIR='$work' '$pstops' 1 bench bench 1 ''"
drain="cat > /dev/null"

commands=(
  -n cat "cat '$doc' | $drain"
  -n normal "$run_normal '$doc' 2>/dev/null | $drain"
  -n watermark "$run_watermark '$doc' 2>/dev/null | $drain"
  -n decomposition "$run_decomp '$doc' 2>/dev/null | $drain"
  -n pstops "$run_pstops '$doc' 2>/dev/null | $drain"
)
if [ -n "$before" ]; then
  commands+=(
    -n normal-before "${run_normal//$jobfilter/$jobfilter_before} '$doc' 2>/dev/null | $drain"
    -n watermark-before "${run_watermark//$jobfilter/$jobfilter_before} '$doc' 2>/dev/null | $drain"
    -n decomposition-before "${run_decomp//$jobfilter/$jobfilter_before} '$doc' 2>/dev/null | $drain"
  )
fi
# Rounds: hyperfine over every command, the order reversed every other
# round, so that a machine whose load drifts favours no command.
: >"$work/hyperfine.txt"
for round in $(seq 1 "$rounds"); do
  ordered=("${commands[@]}")
  if [ $((round % 2)) -eq 0 ]; then
    ordered=()
    for ((i = ${#commands[@]} - 3; i >= 0; i -= 3)); do ordered+=("${commands[@]:i:3}"); done
  fi
  hyperfine --style basic --warmup 1 --runs "$runs" --export-csv "$work/times-$round.csv" "${ordered[@]}" \
    >>"$work/hyperfine.txt"
done

# Wall time in seconds of a named command: the median of its rounds'
# medians (CSV: command,mean,stddev,median,...).
median() {
  for round in $(seq 1 "$rounds"); do awk -F, -v name="$1" '$1 == name { print $4 }' "$work/times-$round.csv"; done |
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# Peak resident memory in KiB of one run of a command writing into the drain.
peak() {
  sh -c "/usr/bin/time -f %M -o '$work/rss' $1 2>/dev/null | $drain"
  tail -n 1 "$work/rss"
}

t_cat="$(median cat)"
t_normal="$(median normal)"
t_watermark="$(median watermark)"
t_decomp="$(median decomposition)"
t_pstops="$(median pstops)"
m_cat="$(peak "cat '$doc'")"
m_normal="$(peak "$run_normal '$doc'")"
m_watermark="$(peak "$run_watermark '$doc'")"
m_decomp="$(peak "$run_decomp '$doc'")"
m_pstops="$(peak "$run_pstops '$doc'")"
m_normal_small="$(peak "$run_normal '$small'")"
m_decomp_small="$(peak "$run_decomp '$small'")"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
ms() { awk -v s="$1" 'BEGIN { printf "%.0f", s * 1000 }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
verdict() { awk -v v="$1" -v op="$2" -v t="$3" 'BEGIN {
  ok = (op == "<=") ? (v <= t) : (v >= t); print ok ? "met" : "missed" }'; }

r_normal="$(ratio "$t_normal" "$t_cat")"
r_watermark="$(ratio "$t_watermark" "$t_cat")"
r_decomp="$(ratio "$t_decomp" "$t_cat")"
r_pstops="$(ratio "$t_pstops" "$t_normal")"
d_normal="$(awk -v a="$m_normal" -v b="$m_normal_small" 'BEGIN { d = a - b; if (d < 0) d = -d; printf "%.1f", d / 1024 }')"
d_decomp="$(awk -v a="$m_decomp" -v b="$m_decomp_small" 'BEGIN { d = a - b; if (d < 0) d = -d; printf "%.1f", d / 1024 }')"
max_rss="$(awk -v a="$m_normal" -v b="$m_decomp" -v c="$m_normal_small" -v d="$m_decomp_small" \
  'BEGIN { m = a; if (b > m) m = b; if (c > m) m = c; if (d > m) m = d; print m }')"
worst_delta="$(awk -v a="$d_normal" -v b="$d_decomp" 'BEGIN { print (a > b) ? a : b }')"

{
  echo "Document: $(mib $((bytes / 1024))) MiB, $pages pages, $lines lines; $rounds rounds of $runs runs after one warm-up;"
  echo "$(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg) at the end."
  echo
  echo "| command | median wall time | peak RSS ($size MiB doc) | peak RSS (1 MiB doc) |"
  echo "|---|---|---|---|"
  echo "| cat | $(ms "$t_cat") ms | $(mib "$m_cat") MiB | |"
  echo "| jobfilter normal pass | $(ms "$t_normal") ms | $(mib "$m_normal") MiB | $(mib "$m_normal_small") MiB |"
  echo "| jobfilter normal pass, watermark on every page and stapling | $(ms "$t_watermark") ms | $(mib "$m_watermark") MiB | |"
  echo "| jobfilter decomposition pass | $(ms "$t_decomp") ms | $(mib "$m_decomp") MiB | $(mib "$m_decomp_small") MiB |"
  echo "| pstops | $(ms "$t_pstops") ms | $(mib "$m_pstops") MiB | |"
  if [ -n "$before" ]; then
    echo
    echo "Before ($before), same run:"
    echo
    echo "| command | median wall time | / cat |"
    echo "|---|---|---|"
    for name in normal watermark decomposition; do
      t="$(median "$name-before")"
      echo "| jobfilter $name | $(ms "$t") ms | $(ratio "$t" "$t_cat") |"
    done
  fi
  echo
  echo "| target | measured | |"
  echo "|---|---|---|"
  echo "| normal pass / cat <= 1.3 | $r_normal | $(verdict "$r_normal" "<=" 1.3) |"
  echo "| normal pass with watermark and stapling / cat <= 1.3 | $r_watermark | $(verdict "$r_watermark" "<=" 1.3) |"
  echo "| decomposition pass / cat <= 1.8 | $r_decomp | $(verdict "$r_decomp" "<=" 1.8) |"
  echo "| pstops / normal pass >= 5 | $r_pstops | $(verdict "$r_pstops" ">=" 5) |"
  echo "| peak RSS < 16 MiB | $(mib "$max_rss") MiB | $(verdict "$max_rss" "<=" 16383) |"
  echo "| peak RSS, $size MiB vs 1 MiB document, within 1 MiB | $worst_delta MiB | $(verdict "$worst_delta" "<=" 1) |"
} | tee "$work/results.md"
echo
echo "hyperfine output:"
cat "$work/hyperfine.txt"
