#!/usr/bin/env bash
# Runs the sample job: filters the sample document with the colour model's
# PPD and the sample job options, writes the printer stream to out/sample.prn
# and shows its PJL header readably (^[ is ESC, ^M is CR).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

BUILD="${KQ_DEMO_BUILD_DIR:-build-demo}"
cmake -S . -B "$BUILD" -DKQ_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target jobfilter >/dev/null

PPD_FILE="${1:-examples/ppd/kq-c4500-utf8.ppd}"
mkdir -p out
PPD="$PPD_FILE" TMPDIR="${TMPDIR:-/tmp}" "$BUILD/filter/jobfilter" 1 "$(id -un)" "Quarterly report" 1 \
  "$(cat examples/options/sample.options)" examples/documents/sample.ps >out/sample.prn 2>out/sample.log

echo "== printer stream: out/sample.prn ($(wc -c <out/sample.prn) bytes), log: out/sample.log"
echo "== PJL header"
awk '{ print } /ENTER LANGUAGE/ { exit }' out/sample.prn | cat -v
echo "== trailer"
tail -c 40 out/sample.prn | tr '\004' '\n' | tail -n 1 | cat -v
echo "== page accounting (log)"
grep '^PAGE:' out/sample.log || echo "(none)"

# The production model runs in decomposition mode: the PJL lines for the
# document's feature comments follow the header, before the language switch.
PPD=examples/ppd/kq-p9100-production.ppd TMPDIR="${TMPDIR:-/tmp}" "$BUILD/filter/jobfilter" 1 "$(id -un)" \
  "Quarterly report" 1 "$(cat examples/options/sample.options)" examples/documents/sample.ps \
  >out/sample-production.prn 2>out/sample-production.log
echo "== production model, decomposition mode: out/sample-production.prn, PJL up to the document"
awk '{ print } /ENTER LANGUAGE/ { exit }' out/sample-production.prn | cat -v
