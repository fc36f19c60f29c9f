#!/usr/bin/env bash
# End to end under a real CUPS scheduler: a private cupsd on its own socket,
# a queue with our PPD and filter, and a capture backend that keeps the bytes
# the printer would receive. Usage: cups_e2e.sh JOBFILTER SOURCE_DIR
set -euo pipefail
JOBFILTER=$(readlink -f "$1")
SRC=$(readlink -f "$2")

command -v cupsd >/dev/null || { echo "cupsd missing (run scripts/setup.sh)"; exit 1; }

ROOT=$(mktemp -d /tmp/kq-cups.XXXXXX)
chmod 755 "$ROOT"
CUPSD_PID=
cleanup() {
  [ -n "$CUPSD_PID" ] && kill "$CUPSD_PID" 2>/dev/null && wait "$CUPSD_PID" 2>/dev/null || true
  [ -n "${KQ_KEEP:-}" ] || rm -rf "$ROOT"
}
trap cleanup EXIT

mkdir -p "$ROOT"/{conf/ppd,spool/tmp,log,cache,state,out,bin/filter,bin/backend}
chmod 1777 "$ROOT/out"
install -m 0755 "$JOBFILTER" "$ROOT/bin/filter/jobfilter"
# The scheduler runs filters through its own helpers.
for d in daemon notifier; do ln -s "/usr/lib/cups/$d" "$ROOT/bin/$d"; done
for f in /usr/lib/cups/filter/*; do [ -e "$f" ] && ln -s "$f" "$ROOT/bin/filter/"; done

# Capture backend: lists one device; for a job, copies the stream to the
# file named by its URI (capture:/path).
cat >"$ROOT/bin/backend/capture" <<'SH'
#!/bin/sh
if [ $# -eq 0 ]; then
  echo 'direct capture "Unknown" "Capture backend"'
  exit 0
fi
out="${DEVICE_URI#capture:}"
if [ $# -ge 6 ]; then cat "$6" >"$out.part"; else cat >"$out.part"; fi
mv "$out.part" "$out"
exit 0
SH
chmod 0755 "$ROOT/bin/backend/capture"

SOCK="$ROOT/cups.sock"
cat >"$ROOT/conf/cupsd.conf" <<CONF
Listen $SOCK
LogLevel debug
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$ROOT/conf/cups-files.conf" <<CONF
ServerRoot $ROOT/conf
ServerBin $ROOT/bin
DataDir /usr/share/cups
RequestRoot $ROOT/spool
TempDir $ROOT/spool/tmp
StateDir $ROOT/state
CacheDir $ROOT/cache
ErrorLog $ROOT/log/error_log
AccessLog $ROOT/log/access_log
PageLog $ROOT/log/page_log
FileDevice Yes
Sandboxing Relaxed
CONF

cupsd -f -c "$ROOT/conf/cupsd.conf" -s "$ROOT/conf/cups-files.conf" &
CUPSD_PID=$!
export CUPS_SERVER="$SOCK"
for _ in $(seq 1 100); do [ -S "$SOCK" ] && lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
lpstat -r

fail=0
check() {  # check NAME FILE EXPECTED-PREFIX-PRINTF
  local name=$1 file=$2 prefix=$3
  local want; want=$(printf "$prefix" | od -An -c)
  local got; got=$(head -c "$(printf "$prefix" | wc -c)" "$file" | od -An -c)
  if [ "$want" != "$got" ]; then echo "FAIL $name: header differs"; echo "$got"; fail=1; return; fi
  local trailer; trailer=$(printf '\004\033%%-12345X@PJL EOJ\n' | od -An -c)
  if [ "$(tail -c 19 "$file" | od -An -c)" != "$trailer" ]; then echo "FAIL $name: trailer"; fail=1; return; fi
  if ! grep -q "Quarterly report - page 3" "$file"; then echo "FAIL $name: document missing"; fail=1; return; fi
  echo "ok $name"
}

run_job() {  # run_job QUEUE PPD OUTPUT
  local queue=$1 ppd=$2 out="$ROOT/out/$1.prn"
  lpadmin -p "$queue" -E -v "capture:$out" -P "$ppd"
  lp -d "$queue" -t "Quarterly report" -o QZStaple=TopLeft "$SRC/examples/documents/sample.ps" >/dev/null
  for _ in $(seq 1 300); do [ -s "$out" ] && [ -z "$(lpstat -o "$queue")" ] && break; sleep 0.1; done
  [ -s "$out" ] || { echo "FAIL $queue: no output"; tail -n 40 "$ROOT/log/error_log"; fail=1; return 1; }
}

if run_job kqcolor "$SRC/examples/ppd/kq-c4500-utf8.ppd"; then
  check kqcolor "$ROOT/out/kqcolor.prn" '\033%%-12345X@PJL SET STRINGCODESET=UTF8\n@PJL JOB MODE=PRINTER\r\n'
fi
if run_job kqmono "$SRC/examples/ppd/kq-m3000-legacy.ppd"; then
  check kqmono "$ROOT/out/kqmono.prn" '\033%%-12345X@PJL JOB MODE=PRINTER\r\n'
fi
# The filter's page accounting reaches the scheduler: three pages per job.
for q in kqcolor kqmono; do
  if ! grep -q "^$q .* total 3 " "$ROOT/log/page_log" 2>/dev/null; then
    echo "FAIL $q: page_log does not count 3 pages"; cat "$ROOT/log/page_log" 2>/dev/null; fail=1
  fi
done
# The filter's log lines reach the scheduler's log.
if ! grep -q 'printCommandString=@PJL JOB MODE' "$ROOT/log/error_log"; then
  echo "FAIL the filter's diagnostics are not in the scheduler's log"; fail=1
fi

if [ "$fail" -ne 0 ]; then
  echo "--- error_log (tail)"; tail -n 60 "$ROOT/log/error_log"
  exit 1
fi
echo "e2e: all jobs printed through the real scheduler"
