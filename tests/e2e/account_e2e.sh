#!/usr/bin/env bash
# The print type panel end to end, on the files of the driver's Debian
# package: the package's pde-host and accountpde plug-in make a secure-print
# job on the sample office PPD, and the options line they print goes with lp
# through a private CUPS scheduler to jobfilter, whose header holds the job
# for its user under an encrypted password.
# Usage: account_e2e.sh BUILD_DIR SOURCE_DIR
#   The package is KQ_E2E_PACKAGE when set, else CPack packs BUILD_DIR.
set -euo pipefail
BUILD=$(readlink -f "$1")
SRC=$(readlink -f "$2")
# shellcheck source=private_cups.sh
source "$(dirname "$(readlink -f "$0")")/private_cups.sh"

kq_e2e_begin account-e2e "$BUILD"
kq_cups_start "$DEB" "SetEnv KQ_DEVICE_PUBLIC_KEY @ROOT@/usr/share/kqdriver/keys/device_2048.pub.pem"

HOST=$KQ_ROOT/usr/bin/pde-host
PLUGINS=$KQ_ROOT/usr/lib/kqdriver/pde
PPD=$KQ_ROOT/usr/share/ppd/kqdriver/kq-m3000-legacy.ppd
for f in "$HOST" "$PLUGINS/accountpde.so" "$PLUGINS/accountpde.bundle/Info.txt" "$PPD"; do
  [ -e "$f" ] || { failed "package: no ${f#"$KQ_ROOT"/}"; exit 1; }
done

model=$(kq_model "Korvane VQ M3000 PS")
[ -n "$model" ] || { failed "lpinfo -m lists no model 'Korvane VQ M3000 PS'"; exit 1; }
kq_queue kqsecure "$model" 2>/dev/null

# The user chooses secure print as bob with the password 4711.
cat >"$WORK/script.jsonl" <<'JSONL'
{"open": "PrintTypeKind"}
{"set": 101, "value": 2}
{"set": 1022, "value": "bob"}
{"set": 1026, "value": "4711"}
{"press": "OK"}
{"print": true}
JSONL
HOME=$WORK XDG_CONFIG_HOME=$WORK/config KQ_SHARED_PREFS_DIR=$WORK/shared \
  "$HOST" --ppd "$PPD" --plugins "$PLUGINS" --script "$WORK/script.jsonl" >"$WORK/options" ||
  { failed "pde-host: $(cat "$WORK/options")"; exit 1; }
OPTIONS=$(cat "$WORK/options")
case $OPTIONS in *4711*) failed "pde-host: the password in the clear in the options line" ;; esac

if OUT=$(kq_print kqsecure -t "Secure job" -o "$OPTIONS" "$SRC/examples/documents/sample.ps"); then
  header=$(awk '{ print } $0 == "@PJL ENTER LANGUAGE=POSTSCRIPT" { exit }' "$OUT" | tr -d '\r')
  for line in '@PJL SET HOLD=STORE' '@PJL SET HOLDTYPE=PRIVATE' '@PJL SET USERNAME="bob"'; do
    printf '%s\n' "$header" | grep -qxF "$line" || failed "stream: no line $line"
  done
  printf '%s\n' "$header" | grep -qE '^@PJL SET HOLDENCRYPTKEY="[A-Za-z0-9+/]+=*"$' ||
    failed "stream: no encrypted HOLDENCRYPTKEY line"
  grep -q 4711 "$OUT" && failed "stream: the password in the clear"
else
  failed "the job was not printed"
fi

if [ "$fail" -ne 0 ]; then
  echo "--- error_log (tail)"; tail -n 60 "$KQ_ROOT/log/error_log"
  exit 1
fi
echo "account e2e: a secure-print job from the dialog reached the printer held"
