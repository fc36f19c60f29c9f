#!/usr/bin/env bash
# The special pages panel end to end, on the files of the driver's Debian
# package: the package's pde-host and pagespde plug-in add a front cover and
# an inserted sheet on the sample bindery PPD, and the options line they
# print goes with lp through a private CUPS scheduler to jobfilter, whose
# stream carries the cover's and the sheet's attributes.
# Usage: special_pages_e2e.sh BUILD_DIR SOURCE_DIR
#   The package is KQ_E2E_PACKAGE when set, else CPack packs BUILD_DIR.
set -euo pipefail
BUILD=$(readlink -f "$1")
SRC=$(readlink -f "$2")
# shellcheck source=private_cups.sh
source "$(dirname "$(readlink -f "$0")")/private_cups.sh"

kq_e2e_begin pages-e2e "$BUILD"
kq_cups_start "$DEB" ""

HOST=$KQ_ROOT/usr/bin/pde-host
PLUGINS=$KQ_ROOT/usr/lib/kqdriver/pde
PPD=$KQ_ROOT/usr/share/ppd/kqdriver/kq-p9300-bindery.ppd
for f in "$HOST" "$PLUGINS/pagespde.so" "$PLUGINS/pagespde.bundle/Info.txt" "$PPD"; do
  [ -e "$f" ] || { failed "package: no ${f#"$KQ_ROOT"/}"; exit 1; }
done

model=$(kq_model "Korvane VQ P9300 PS")
[ -n "$model" ] || { failed "lpinfo -m lists no model 'Korvane VQ P9300 PS'"; exit 1; }
kq_queue kqpages "$model" 2>/dev/null

# A front cover printed on side one of A4 thick paper, two sheets of
# Letter after page 3.
cat >"$WORK/script.jsonl" <<'JSONL'
{"open": "SpecialPagesKind"}
{"press": 100}
{"set": 200, "value": 2}
{"set": 204, "item": 2002}
{"set": 204, "item": 4002}
{"set": 205, "value": 2}
{"press": "OK"}
{"press": 101}
{"set": 3204, "value": "3"}
{"set": 3205, "item": 2005}
{"set": 3202, "value": "2"}
{"press": "OK"}
{"print": true}
JSONL
HOME=$WORK XDG_CONFIG_HOME=$WORK/config KQ_SHARED_PREFS_DIR=$WORK/shared \
  "$HOST" --ppd "$PPD" --plugins "$PLUGINS" --script "$WORK/script.jsonl" >"$WORK/options" ||
  { failed "pde-host: $(cat "$WORK/options")"; exit 1; }
OPTIONS=$(cat "$WORK/options")
echo "options: $OPTIONS"

if OUT=$(kq_print kqpages -t "Special pages" -o "$OPTIONS" "$SRC/examples/documents/sample.ps"); then
  header=$(awk '{ print } $0 == "@PJL ENTER LANGUAGE=POSTSCRIPT" { exit }' "$OUT")
  for attr in EFCV=PRINTFRONT EMCQ=THICK EBCV=NONE EIST=3 EMCW=21590 EISC=2; do
    line="@PJL SET JOBATTR=\"@$attr\""
    printf '%s\n' "$header" | grep -qxF "$line" || failed "stream: no line $line"
  done
else
  failed "the job was not printed"
fi

if [ "$fail" -ne 0 ]; then
  echo "--- error_log (tail)"; tail -n 60 "$KQ_ROOT/log/error_log"
  exit 1
fi
echo "special pages e2e: the cover and the inserted sheet reached the printer"
