#!/usr/bin/env bash
# The README's commands for administrators and users, run as the README writes
# them, against a private CUPS scheduler on the files of the driver's Debian
# package, with the README's socket printer (socket://HOST:9100) played by a
# listener on a local port. Where the README names an installed path, the
# same file below the unpacked package is used (pde-host is given the
# package's plug-in folder, which an installed pde-host finds by itself).
# Usage: readme_e2e.sh BUILD_DIR SOURCE_DIR
#   The package is KQ_E2E_PACKAGE when set, else CPack packs BUILD_DIR.
set -euo pipefail
BUILD=$(readlink -f "$1")
SRC=$(readlink -f "$2")
# shellcheck source=private_cups.sh
source "$(dirname "$(readlink -f "$0")")/private_cups.sh"

kq_e2e_begin readme-e2e "$BUILD"
# The page log line the README gives for cupsd.conf (Debian's is empty).
KQ_PAGE_LOG_FORMAT=$(sed -n 's/^    \(PageLogFormat .*\)$/\1/p' "$SRC/README.md")
[ -n "$KQ_PAGE_LOG_FORMAT" ] || { failed "README: no PageLogFormat line"; exit 1; }
# The job copy's flag file, named for the scheduler as the README says
# (SetEnv), so that the machine's /etc/kqdriver is left alone.
kq_cups_start "$DEB" "SetEnv KQ_DEVICE_PUBLIC_KEY @ROOT@/usr/share/kqdriver/keys/device_2048.pub.pem
SetEnv KQ_JOBCOPY_FLAG @ROOT@/jobcopy-flag"
ln -s /usr/lib/cups/backend/socket "$KQ_ROOT/usr/lib/cups/backend/socket"

# The printer: each connection's bytes in $WORK/printer/N.prn.
mkdir -p "$WORK/printer"
python3 - "$WORK/printer" >"$WORK/port" <<'PY' &
import socket, sys
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen(4)
print(s.getsockname()[1], flush=True)
n = 0
while True:
    c, _ = s.accept()
    n += 1
    with open(f"{sys.argv[1]}/{n}.part", "wb") as f:
        while True:
            b = c.recv(65536)
            if not b:
                break
            f.write(b)
    c.close()
    import os
    os.rename(f"{sys.argv[1]}/{n}.part", f"{sys.argv[1]}/{n}.prn")
PY
PRINTER_PID=$!
trap 'kill $PRINTER_PID 2>/dev/null || true; kq_e2e_finish' EXIT
for _ in $(seq 1 50); do [ -s "$WORK/port" ] && break; sleep 0.1; done
PRINTER=127.0.0.1:$(cat "$WORK/port")

# received N: waits for the printer's Nth stream; prints its path.
received() {
  local _
  for _ in $(seq 1 600); do
    [ -f "$WORK/printer/$1.prn" ] && { echo "$WORK/printer/$1.prn"; return 0; }
    sleep 0.1
  done
  echo "FAIL the printer received no stream $1" >&2
  tail -n 30 "$KQ_ROOT/log/error_log" >&2
  return 1
}
jobs_done() { lpstat -W completed -o office 2>/dev/null | wc -l; }
# until_done N: waits until N jobs of the queue are completed.
until_done() {
  local _
  for _ in $(seq 1 600); do [ "$(jobs_done)" -ge "$1" ] && return 0; sleep 0.1; done
  return 1
}

# "lpinfo -m | grep Korvane": every shipped model.
models=$(lpinfo -m | grep Korvane | grep -v '^lsb/')
echo "$models"
[ "$(printf '%s\n' "$models" | wc -l)" = "$(ls "$KQ_ROOT"/usr/share/ppd/kqdriver/*.ppd | wc -l)" ] ||
  failed "lpinfo -m: $(printf '%s\n' "$models" | wc -l) models"
model=$(printf '%s\n' "$models" | awk '$0 ~ / Korvane VQ C4500 PS$/ { print $1 }')
[ -n "$model" ] || { failed "lpinfo -m: no Korvane VQ C4500 PS"; exit 1; }

# "sudo lpadmin -p office -E -v socket://PRINTER:9100 -m MODEL"
lpadmin -p office -E -v "socket://$PRINTER" -m "$model" 2>"$WORK/lpadmin.err" || failed "lpadmin: $(cat "$WORK/lpadmin.err")"

# "lpoptions -p office -l" lists the PPD's options with their choices.
lpoptions -p office -l >"$WORK/options.txt"
grep -q '^QZStaple/Staple: \*None UpperLeftSingle LeftDouble$' "$WORK/options.txt" ||
  failed "lpoptions -l: $(grep QZStaple "$WORK/options.txt")"

# "lpoptions -p office -o Duplex=DuplexNoTumble -o QZStaple=UpperLeftSingle":
# a user's own defaults, in ~/.cups/lpoptions; run by root, they are root's
# own too (root has no way to set them for the others with lpoptions).
mkdir -p "$WORK/root-home" "$WORK/user-home"
HOME=$WORK/root-home lpoptions -p office -o Duplex=DuplexNoTumble -o QZStaple=UpperLeftSingle
grep -q 'QZStaple=UpperLeftSingle' "$WORK/root-home/.cups/lpoptions" 2>/dev/null ||
  failed "lpoptions as root: not in root's ~/.cups/lpoptions"
[ -e "$KQ_ROOT/conf/lpoptions" ] && failed "lpoptions as root wrote the scheduler's lpoptions"
HOME=$WORK/user-home lpoptions -p office | grep -q 'QZStaple' &&
  failed "lpoptions as root changed another user's defaults"

# "sudo lpadmin -p office -o Duplex-default=DuplexNoTumble": the queue's own
# default, for every user.
lpadmin -p office -o Duplex-default=DuplexNoTumble
HOME=$WORK/user-home lpoptions -p office | grep -q 'Duplex=DuplexNoTumble' ||
  failed "lpadmin -o Duplex-default: not the queue's default"

# "lp -d office -o QZStaple=UpperLeftSingle -o number-up=2 report.pdf"
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -sOutputFile="$WORK/report.pdf" "$SRC/examples/documents/sample.ps"
n=0
(cd "$WORK" && HOME=$WORK/user-home lp -d office -o QZStaple=UpperLeftSingle -o number-up=2 report.pdf) >/dev/null
n=$((n + 1))
if out=$(received $n); then
  grep -aqx '@PJL COMMENT PRINTJOBINFO STAPLEEX=TOPLEFT' "$out" || failed "lp: no stapling in the stream"
  grep -aqx '@PJL COMMENT PRINTJOBINFO NUP=2' "$out" || failed "lp: not two pages a sheet"
fi

# The driver's own options with lp -o: each example of the README, and the
# line its stream carries.
expected=('@PJL SET HOLD=STORE' '@PJL SET JOBATTR="@DAID=sales"' '(CONFIDENTIAL)' '@PJL SET JOBOFFSET=PAGES'
  '@PJL SET JOBATTR="@FACE=UP"')
sed -n "/^### The driver's own options/,/^## /p" "$SRC/README.md" | sed -n 's/^    \(K=.*\|lp -d office .*\)$/\1/p' |
  sed "s#/usr/share/doc/kqdriver/examples#$KQ_ROOT/usr/share/doc/kqdriver/examples#" >"$WORK/own-options.sh"
[ "$(grep -c '^lp ' "$WORK/own-options.sh")" = ${#expected[@]} ] || failed "README: $(grep -c '^lp ' "$WORK/own-options.sh") examples of the driver's own options"
i=0
while IFS= read -r command; do
  case $command in
    K=*) eval "$command"; continue ;;
  esac
  (cd "$WORK" && HOME=$WORK/user-home eval "$command") </dev/null >/dev/null || failed "README: $command"
  n=$((n + 1))
  if out=$(received $n); then
    grep -aqF -- "${expected[$i]}" "$out" || failed "README: $command: no ${expected[$i]}"
  fi
  i=$((i + 1))
done <"$WORK/own-options.sh"

# The dialog: "pde-host --ppd FILE --list", then the choices of a script,
# "opts=$(pde-host ...) && lp -d office -o "$opts" document.pdf".
HOST=$KQ_ROOT/usr/bin/pde-host
PLUGINS=$KQ_ROOT/usr/lib/kqdriver/pde
PPD=$KQ_ROOT/usr/share/ppd/kqdriver/kq-c4500-utf8.ppd
export XDG_CONFIG_HOME=$WORK/user-home/.config KQ_SHARED_PREFS_DIR=$WORK/shared
"$HOST" --ppd "$PPD" --plugins "$PLUGINS" --list >"$WORK/panels" || failed "pde-host --list"
grep -q '^com.korvane.vq.q27.pde.ImageOptionsKind	' "$WORK/panels" || failed "pde-host --list: $(cat "$WORK/panels")"
# The README's choices.jsonl.
sed -n '/^    cat >choices.jsonl <<.END.$/,/^    END$/p' "$SRC/README.md" | sed '1d;$d;s/^    //' >"$WORK/choices.jsonl"
[ -s "$WORK/choices.jsonl" ] || failed "README: no choices.jsonl"
cp "$WORK/report.pdf" "$WORK/document.pdf"
cd "$WORK"
opts=$("$HOST" --ppd "$PPD" --plugins "$PLUGINS" --printer office --script choices.jsonl) &&
  HOME=$WORK/user-home lp -d office -o "$opts" document.pdf >/dev/null || failed "pde-host and lp: status $?"
echo "options: ${opts:-}"
n=$((n + 1))
if out=$(received $n); then
  grep -aqx '@PJL SET RENDERMODE=GRAYSCALE' "$out" || failed "dialog job: not black and white"
fi
# A failing dialog prints nothing, so nothing is printed with defaults.
until_done $n || failed "jobs not completed"
before=$(jobs_done)
printf '{"open": "NoSuchKind"}\n' >bad.jsonl
if opts=$("$HOST" --ppd "$PPD" --plugins "$PLUGINS" --printer office --script bad.jsonl 2>/dev/null) &&
  HOME=$WORK/user-home lp -d office -o "$opts" document.pdf; then
  failed "a failing dialog still printed"
fi
sleep 1
[ "$(jobs_done)" = "$before" ] && [ -z "$(lpstat -o office)" ] || failed "a job was queued after the dialog failed"
cd - >/dev/null

# The job copy: none without the flag file; with it, a copy of the stream,
# mode 0600, in the scheduler's temporary directory.
ls "$KQ_ROOT"/spool/tmp/qz*.job >/dev/null 2>&1 && failed "job copy without the flag file"
touch "$KQ_ROOT/jobcopy-flag"
(cd "$WORK" && HOME=$WORK/user-home lp -d office report.pdf) >/dev/null
n=$((n + 1))
if out=$(received $n); then
  until_done $n || true
  copy=$(ls "$KQ_ROOT"/spool/tmp/qz*.job 2>/dev/null | head -n 1)
  if [ -z "$copy" ]; then
    failed "no job copy with the flag file"
  else
    [ "$(stat -c %a "$copy")" = 600 ] || failed "job copy mode $(stat -c %a "$copy")"
    cmp -s "$copy" "$out" || failed "the job copy differs from the stream"
  fi
fi

# The page log with the README's PageLogFormat: one line a page with the
# queue, the user and the job.
until_done $n || true
grep -q "^office $(id -un) " "$KQ_ROOT/log/page_log" || failed "page log: $(head -n 3 "$KQ_ROOT/log/page_log")"

if [ "$fail" -ne 0 ]; then
  echo "--- error_log (tail)"; tail -n 60 "$KQ_ROOT/log/error_log"
  exit 1
fi
echo "readme e2e: the README's commands work on the package's files"
