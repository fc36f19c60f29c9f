#!/usr/bin/env bash
# The printing features panel end to end, on the files of the driver's
# Debian package: the package's pde-host and featurespde plug-in choose
# separator pages and stapling on the sample office PPD, and the options
# line goes with lp through a private CUPS scheduler (pstops writes the
# staple choice into its feature block) to jobfilter, which inserts the
# separator pages' PostScript.
# Usage: features_e2e.sh BUILD_DIR SOURCE_DIR
#   The package is KQ_E2E_PACKAGE when set, else CPack packs BUILD_DIR.
set -euo pipefail
BUILD=$(readlink -f "$1")
SRC=$(readlink -f "$2")
# shellcheck source=private_cups.sh
source "$(dirname "$(readlink -f "$0")")/private_cups.sh"

kq_e2e_begin features-e2e "$BUILD"
kq_cups_start "$DEB" "SetEnv KQ_DEVICE_PUBLIC_KEY @ROOT@/usr/share/kqdriver/keys/device_2048.pub.pem"

HOST=$KQ_ROOT/usr/bin/pde-host
PLUGINS=$KQ_ROOT/usr/lib/kqdriver/pde
PPD=$KQ_ROOT/usr/share/ppd/kqdriver/kq-c4500-utf8.ppd
for f in "$HOST" "$PLUGINS/featurespde.so" "$PLUGINS/featurespde.bundle/Lists/PMPPDKeysSupported.txt" "$PPD"; do
  [ -e "$f" ] || { failed "package: no ${f#"$KQ_ROOT"/}"; exit 1; }
done

model=$(kq_model "Korvane VQ C4500 PS")
[ -n "$model" ] || { failed "lpinfo -m lists no model 'Korvane VQ C4500 PS'"; exit 1; }
kq_queue kqfeatures "$model" 2>/dev/null

# The user asks for separator sheets before pages 10, 3 and 5 (typed in
# any order) and staples the job at the top left.
cat >"$WORK/script.jsonl" <<'JSONL'
{"open": "PrintFeaturesKind"}
{"set": 100, "value": 2}
{"set": 105, "value": 2}
{"set": 401, "value": "10, 3,5"}
{"press": "OK"}
{"set": 100, "value": 4}
{"set": "QZStaple", "value": 2}
{"print": true}
JSONL
HOME=$WORK XDG_CONFIG_HOME=$WORK/config KQ_SHARED_PREFS_DIR=$WORK/shared \
  "$HOST" --ppd "$PPD" --plugins "$PLUGINS" --script "$WORK/script.jsonl" >"$WORK/options" ||
  { failed "pde-host: $(cat "$WORK/options")"; exit 1; }
OPTIONS=$(cat "$WORK/options")
echo "options: $OPTIONS"
for o in QZStaple=UpperLeftSingle QZIntSheet=Tray1 com.korvane.vq.tqa.printsettings.SeparatorPageListTicket=2 \
  'com.korvane.vq.tqa.printsettings.SeparatorPageTicket="3 5 10"'; do
  case " $OPTIONS " in *" $o "*) ;; *) failed "pde-host: no $o in the options line" ;; esac
done

if OUT=$(kq_print kqfeatures -t "Features" -o "$OPTIONS" "$SRC/examples/documents/sample.ps"); then
  grep -aqF '1 dict dup/SeparatorPages[3 5 10]put/Custom/ProcSet findresource/setcoverseparator get exec' "$OUT" ||
    failed "stream: no separator pages"
  grep -aqF '*QZStaple UpperLeftSingle' "$OUT" || failed "stream: no staple feature"
else
  failed "the job was not printed"
fi

if [ "$fail" -ne 0 ]; then
  echo "--- error_log (tail)"; tail -n 60 "$KQ_ROOT/log/error_log"
  exit 1
fi
echo "features e2e: separator pages and stapling reached the printer"
