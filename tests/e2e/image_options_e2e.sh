#!/usr/bin/env bash
# The image options panel end to end, on the files of the driver's Debian
# package: the package's pde-host and imagepde plug-in set colour balance
# densities on the sample colour PPD, and the options line they print goes
# with lp through a private CUPS scheduler (pstops writes each marked choice
# into its feature block) to jobfilter, whose decomposition mode turns the
# density choices into the printer's density attributes. Given only the
# queue, pde-host takes the queue's PPD from the scheduler.
# Usage: image_options_e2e.sh BUILD_DIR SOURCE_DIR
#   The package is KQ_E2E_PACKAGE when set, else CPack packs BUILD_DIR.
set -euo pipefail
BUILD=$(readlink -f "$1")
SRC=$(readlink -f "$2")
# shellcheck source=private_cups.sh
source "$(dirname "$(readlink -f "$0")")/private_cups.sh"

kq_e2e_begin image-e2e "$BUILD"
kq_cups_start "$DEB" "SetEnv KQ_DEVICE_PUBLIC_KEY @ROOT@/usr/share/kqdriver/keys/device_2048.pub.pem"

HOST=$KQ_ROOT/usr/bin/pde-host
PLUGINS=$KQ_ROOT/usr/lib/kqdriver/pde
PPD=$KQ_ROOT/usr/share/ppd/kqdriver/kq-c7200-image.ppd
for f in "$HOST" "$PLUGINS/imagepde.so" "$PLUGINS/imagepde.bundle/Info.txt" "$PPD"; do
  [ -e "$f" ] || { failed "package: no ${f#"$KQ_ROOT"/}"; exit 1; }
done

model=$(kq_model "Korvane VQ C7200 PS")
[ -n "$model" ] || { failed "lpinfo -m lists no model 'Korvane VQ C7200 PS'"; exit 1; }
kq_queue kqimage "$model" 2>/dev/null

# Without --ppd, pde-host takes the queue's own PPD from the scheduler, as a
# normal user (root runs it as nobody), and removes its temporary copy.
AS_USER=()
[ "$(id -u)" -eq 0 ] && AS_USER=(runuser -u nobody --)
FETCH_TMP=$(mktemp -d /tmp/kq-fetch.XXXXXX)
chmod 0777 "$FETCH_TMP"
if listed=$("${AS_USER[@]}" env TMPDIR="$FETCH_TMP" CUPS_SERVER="$CUPS_SERVER" \
  "$HOST" --printer kqimage --plugins "$PLUGINS" --list 2>"$WORK/fetch.err"); then
  case $listed in *ImageOptionsKind*) ;; *) failed "pde-host --printer kqimage: no image options panel in: $listed" ;; esac
else
  failed "pde-host --printer kqimage: $(cat "$WORK/fetch.err")"
fi
[ -z "$(ls -A "$FETCH_TMP")" ] || failed "pde-host --printer left behind: $(ls -A "$FETCH_TMP")"
status=0
"${AS_USER[@]}" env TMPDIR="$FETCH_TMP" CUPS_SERVER="$CUPS_SERVER" \
  "$HOST" --printer kq-no-such-queue --plugins "$PLUGINS" --list >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || failed "pde-host --printer kq-no-such-queue: status $status, not 2"
rm -rf "$FETCH_TMP"

# The user adjusts the colour balance: cyan low to +3, black high to -2.
cat >"$WORK/script.jsonl" <<'JSONL'
{"open": "ImageOptionsKind"}
{"press": 110}
{"set": "QZColorBalanceAdjustment", "value": 1}
{"set": 3102, "value": 2}
{"set": 3601, "value": 3}
{"set": 3102, "value": 1}
{"set": 3620, "value": -2}
{"press": "OK"}
{"print": true}
JSONL
HOME=$WORK XDG_CONFIG_HOME=$WORK/config KQ_SHARED_PREFS_DIR=$WORK/shared \
  "$HOST" --ppd "$PPD" --plugins "$PLUGINS" --script "$WORK/script.jsonl" >"$WORK/options" ||
  { failed "pde-host: $(cat "$WORK/options")"; exit 1; }
OPTIONS=$(cat "$WORK/options")
echo "options: $OPTIONS"
for o in QZColorBalanceAdjustment=True QZColorDensityCyanLow=+3 QZColorDensityBlackHigh=-2; do
  case " $OPTIONS " in *" $o "*) ;; *) failed "pde-host: no $o in the options line" ;; esac
done

if OUT=$(kq_print kqimage -t "Image options" -o "$OPTIONS" "$SRC/examples/documents/sample.ps"); then
  header=$(awk '{ print } $0 == "@PJL ENTER LANGUAGE=POSTSCRIPT" { exit }' "$OUT")
  for line in '@PJL SET JOBATTR="@AJCL=6"' '@PJL SET JOBATTR="@AJKH=1"'; do
    printf '%s\n' "$header" | grep -qxF "$line" || failed "stream: no line $line"
  done
else
  failed "the job was not printed"
fi

if [ "$fail" -ne 0 ]; then
  echo "--- error_log (tail)"; tail -n 60 "$KQ_ROOT/log/error_log"
  exit 1
fi
echo "image options e2e: the panel's density choices reached the printer"
