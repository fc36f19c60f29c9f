#!/usr/bin/env bash
# Runs the sample job: filters the sample document with the colour model's
# PPD and the sample job options, writes the printer stream to out/sample.prn
# and shows its PJL header readably (^[ is ESC, ^M is CR). Then the dialog
# side: pde-host plays the print dialog on the same PPD with a script of the
# user's choices, and the options line it prints feeds the sample job again
# (out/sample-dialog.prn). Last the production model, in decomposition mode.
# Usage: demo.sh [PPD] (default: the colour office model)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
source scripts/build_env.sh

# The package's Release build: after scripts/package.sh nothing is left to compile.
BUILD="${KQ_DEMO_BUILD_DIR:-build-package}"
kq_release_build "$BUILD" 2>"$BUILD.demo-build.log" || { cat "$BUILD.demo-build.log" >&2; exit 1; }
rm -f "$BUILD.demo-build.log"
JOBFILTER=$BUILD/filter/jobfilter
PDE_HOST=$BUILD/pde/host/pde-host

PPD_FILE="${1:-examples/ppd/kq-c4500-utf8.ppd}"
mkdir -p out

# header FILE: the PJL header of a printer stream, readably.
header() { awk '{ print } /ENTER LANGUAGE/ { exit }' "$1" | cat -v; }

PPD="$PPD_FILE" TMPDIR="${TMPDIR:-/tmp}" "$JOBFILTER" 1 "$(id -un)" "Quarterly report" 1 \
  "$(cat examples/options/sample.options)" examples/documents/sample.ps >out/sample.prn 2>out/sample.log

echo "== printer stream: out/sample.prn ($(wc -c <out/sample.prn) bytes), log: out/sample.log"
echo "== PJL header"
header out/sample.prn
echo "== trailer"
tail -c 40 out/sample.prn | tr '\004' '\n' | tail -n 1 | cat -v
echo "== page accounting (log)"
grep '^PAGE:' out/sample.log || echo "(none)"

# The dialog: the user's choices from examples/dialog/black_and_white.jsonl
# (black and white on the image options panel, toner saving and stapling in
# the dialog's own pane). The job is filtered only when pde-host succeeded.
# Remembered values go below out/, not to the user's own settings.
echo
echo "== dialog: pde-host --ppd $PPD_FILE --script examples/dialog/black_and_white.jsonl"
export XDG_CONFIG_HOME="$PWD/out/dialog-config" KQ_SHARED_PREFS_DIR="$PWD/out/dialog-shared"
opts=$("$PDE_HOST" --ppd "$PPD_FILE" --script examples/dialog/black_and_white.jsonl) &&
  PPD="$PPD_FILE" TMPDIR="${TMPDIR:-/tmp}" "$JOBFILTER" 2 "$(id -un)" "Quarterly report" 1 "$opts" \
    examples/documents/sample.ps >out/sample-dialog.prn 2>out/sample-dialog.log ||
  { echo "demo: the dialog or its job failed" >&2; exit 1; }
echo "options line: $opts"
echo "== printer stream: out/sample-dialog.prn, PJL header"
header out/sample-dialog.prn

# The production model runs in decomposition mode: the PJL lines for the
# document's feature comments follow the header, before the language switch.
PPD=examples/ppd/kq-p9100-production.ppd TMPDIR="${TMPDIR:-/tmp}" "$JOBFILTER" 1 "$(id -un)" \
  "Quarterly report" 1 "$(cat examples/options/sample.options)" examples/documents/sample.ps \
  >out/sample-production.prn 2>out/sample-production.log
echo
echo "== production model, decomposition mode: out/sample-production.prn, PJL up to the document"
header out/sample-production.prn
