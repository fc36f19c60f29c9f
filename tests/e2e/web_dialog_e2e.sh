#!/usr/bin/env bash
# kq-print-dialog end to end, on the files of the driver's Debian package:
# headless Chromium drives the image options panel of the package's dialog
# on a queue of a private CUPS scheduler, saves the choices as the user's
# defaults and presses Print. The job the dialog sent carries the density
# settings to the printer stream; afterwards a plain `lp -d QUEUE file`
# carries them too, from the saved defaults.
# Usage: web_dialog_e2e.sh BUILD_DIR SOURCE_DIR ARTIFACTS_DIR
#   The package is KQ_E2E_PACKAGE when set, else CPack packs BUILD_DIR.
set -euo pipefail
BUILD=$(readlink -f "$1")
SRC=$(readlink -f "$2")
ARTIFACTS=$3
HERE=$(dirname "$(readlink -f "$0")")
# shellcheck source=private_cups.sh
source "$HERE/private_cups.sh"

kq_e2e_begin web-e2e "$BUILD"
kq_cups_start "$DEB" "SetEnv KQ_DEVICE_PUBLIC_KEY @ROOT@/usr/share/kqdriver/keys/device_2048.pub.pem"

DIALOG=$KQ_ROOT/usr/bin/kq-print-dialog
HOST=$KQ_ROOT/usr/bin/pde-host
PLUGINS=$KQ_ROOT/usr/lib/kqdriver/pde
PPD=$KQ_ROOT/usr/share/ppd/kqdriver/kq-c7200-image.ppd
for f in "$DIALOG" "$KQ_ROOT/usr/share/man/man1/kq-print-dialog.1.gz" \
  "$KQ_ROOT/usr/share/applications/kq-print-dialog.desktop" "$PLUGINS/imagepde.so" "$PPD"; do
  [ -e "$f" ] || { failed "package: no ${f#"$KQ_ROOT"/}"; exit 1; }
done
model=$(kq_model "Korvane VQ C7200 PS")
[ -n "$model" ] || { failed "lpinfo -m lists no model 'Korvane VQ C7200 PS'"; exit 1; }
kq_queue kqweb "$model" 2>/dev/null

STREAM_LINES=('@PJL SET JOBATTR="@AJCL=6"' '@PJL SET JOBATTR="@AJKH=1"')
check_stream() {
  local header line
  header=$(awk '{ print } $0 == "@PJL ENTER LANGUAGE=POSTSCRIPT" { exit }' "$2")
  for line in "${STREAM_LINES[@]}"; do
    printf '%s\n' "$header" | grep -qxF "$line" || failed "$1: no line $line in the stream"
  done
}

if report=$(HOME=$WORK /usr/bin/python3 "$SRC/tests/web/web_dialog_browser.py" --dialog "$DIALOG" --pde-host "$HOST" \
  --plugins "$PLUGINS" --only imagepde --ppd "$PPD" --case image --artifacts "$ARTIFACTS" \
  --queue kqweb --file "$SRC/examples/documents/sample.ps"); then
  printf '%s\n' "$report"
  id=$(printf '%s\n' "$report" | sed -n 's/^Printed: job \([0-9]*\) on kqweb\.$/\1/p')
  if [ -z "$id" ]; then
    failed "the page shows no job id"
  elif OUT=$(kq_wait_stream kqweb "$id"); then
    check_stream "the dialog's job" "$OUT"
  else
    failed "the dialog's job $id left no stream"
  fi
else
  failed "the browser run failed"
fi

# The saved defaults, in the user's lpoptions: a plain lp carries them.
[ -s "$WORK/.cups/lpoptions" ] || failed "no lpoptions in the user's ~/.cups"
grep -q "Password" "$WORK/.cups/lpoptions" 2>/dev/null && failed "a password key among the saved defaults"
if OUT=$(HOME=$WORK kq_print kqweb "$SRC/examples/documents/sample.ps"); then
  check_stream "lp with the saved defaults" "$OUT"
else
  failed "lp -d kqweb was not printed"
fi

if [ "$fail" -ne 0 ]; then
  echo "--- error_log (tail)"; tail -n 60 "$KQ_ROOT/log/error_log"
  exit 1
fi
echo "web dialog e2e: the page's choices reached the printer, from its job and from the saved defaults"
