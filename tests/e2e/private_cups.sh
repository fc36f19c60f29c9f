# A private CUPS scheduler running on the files of the driver's package:
# the package is unpacked into a temporary tree, the scheduler takes its
# filters from that tree's usr/lib/cups and its models from usr/share/ppd,
# listens on a socket of its own, and a capture backend keeps the bytes the
# printer would receive, one file per job. The machine's own CUPS
# configuration, spool and ports are never used. Sourced by the end-to-end
# tests; every function reports failure through its status.

KQ_ROOT=
KQ_CUPSD_PID=

# Stops the scheduler and removes the tree (kept with KQ_KEEP=1). Fails
# when the scheduler process or the tree is still there afterwards.
kq_cups_stop() {
  local pid=$KQ_CUPSD_PID root=$KQ_ROOT
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  [ -n "$root" ] && [ -z "${KQ_KEEP:-}" ] && rm -rf "$root"
  KQ_CUPSD_PID= KQ_ROOT=
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    echo "FAIL the scheduler $pid is still running" >&2
    return 1
  fi
  if [ -n "$root" ] && [ -z "${KQ_KEEP:-}" ] && [ -e "$root" ]; then
    echo "FAIL the tree $root is still there" >&2
    return 1
  fi
  return 0
}

# kq_e2e_begin NAME BUILD: the frame of an end-to-end test. Sets `fail` and
# `failed MESSAGE`, a work folder WORK removed at exit together with the
# scheduler, and DEB, the package under test: $KQ_E2E_PACKAGE, else one
# packed by cpack from the build folder BUILD.
kq_e2e_begin() {
  fail=0
  WORK=$(mktemp -d "/tmp/kq-$1.XXXXXX")
  trap kq_e2e_finish EXIT
  DEB=${KQ_E2E_PACKAGE:-}
  if [ -z "$DEB" ]; then
    cpack --config "$2/CPackConfig.cmake" -B "$WORK/package" >/dev/null
    DEB=$(ls "$WORK"/package/*.deb)
  fi
}
failed() { echo "FAIL $*"; fail=1; }
kq_e2e_finish() {
  local status=$?
  kq_cups_stop || status=1
  rm -rf "$WORK"
  exit "$status"
}

# Links every entry of directory $1 into directory $2 that $2 does not have.
kq_link_missing() {
  local entry
  for entry in "$1"/*; do
    [ -e "$entry" ] || continue
    [ -e "$2/$(basename "$entry")" ] || ln -s "$entry" "$2/"
  done
}

# Writes the capture backend: listed as one device; for a job it copies the
# stream to DIR/QUEUE-JOBID.prn, DIR taken from its URI (capture:DIR).
kq_write_capture_backend() {
  cat >"$1" <<'SH'
#!/bin/sh
if [ $# -eq 0 ]; then
  echo 'direct capture "Unknown" "Capture backend"'
  exit 0
fi
out="${DEVICE_URI#capture:}/${PRINTER}-$1.prn"
if [ $# -ge 6 ]; then cat "$6" >"$out.part"; else cat >"$out.part"; fi
mv "$out.part" "$out"
SH
  chmod 0755 "$1"
}

# Unpacks the package $1 into a new tree and starts a scheduler on it.
# Extra lines for cups-files.conf (SetEnv ...) come from $2, with @ROOT@
# standing for the tree. The page log's format line is KQ_PAGE_LOG_FORMAT
# when set, else "PageLogFormat %p %j %P %C" (what kq_sheets reads). Client commands read the
# tree's configuration (CUPS_SERVERROOT), never the machine's.
kq_cups_start() {
  local deb=$1 extra=${2:-}
  command -v cupsd >/dev/null || { echo "cupsd missing (run scripts/setup.sh)" >&2; return 1; }
  KQ_ROOT=$(mktemp -d /tmp/kq-cups.XXXXXX)
  chmod 755 "$KQ_ROOT"
  dpkg-deb -x "$deb" "$KQ_ROOT"

  local bin=$KQ_ROOT/usr/lib/cups data=$KQ_ROOT/usr/share/cups
  mkdir -p "$KQ_ROOT"/{conf/ppd,spool/tmp,log,cache,state,out} "$bin/filter" "$bin/backend" "$data"
  chmod 1777 "$KQ_ROOT/out"
  # The scheduler's helpers and the system's filters (pstops, pdftops, ...)
  # next to the package's filter; no driver programs, so lpinfo -m lists
  # PPD files only.
  ln -s /usr/lib/cups/daemon "$bin/daemon"
  ln -s /usr/lib/cups/notifier "$bin/notifier"
  kq_link_missing /usr/lib/cups/filter "$bin/filter"
  kq_write_capture_backend "$bin/backend/capture"
  # The system's data files, with the package's PPD directory as the models.
  mkdir -p "$KQ_ROOT/usr/share/ppd"
  ln -s ../ppd "$data/model"
  for entry in /usr/share/cups/*; do
    case $(basename "$entry") in model | drv) continue ;; esac
    [ -e "$data/$(basename "$entry")" ] || ln -s "$entry" "$data/"
  done

  local sock=$KQ_ROOT/cups.sock
  cat >"$KQ_ROOT/conf/cupsd.conf" <<CONF
Listen $sock
LogLevel debug
${KQ_PAGE_LOG_FORMAT:-PageLogFormat %p %j %P %C}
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
  cat >"$KQ_ROOT/conf/cups-files.conf" <<CONF
ServerRoot $KQ_ROOT/conf
ServerBin $bin
DataDir $data
RequestRoot $KQ_ROOT/spool
TempDir $KQ_ROOT/spool/tmp
StateDir $KQ_ROOT/state
CacheDir $KQ_ROOT/cache
ErrorLog $KQ_ROOT/log/error_log
AccessLog $KQ_ROOT/log/access_log
PageLog $KQ_ROOT/log/page_log
FileDevice Yes
Sandboxing Relaxed
${extra//@ROOT@/$KQ_ROOT}
CONF

  cupsd -f -c "$KQ_ROOT/conf/cupsd.conf" -s "$KQ_ROOT/conf/cups-files.conf" &
  KQ_CUPSD_PID=$!
  export CUPS_SERVER=$sock CUPS_SERVERROOT=$KQ_ROOT/conf
  local _
  for _ in $(seq 1 100); do
    [ -S "$sock" ] && lpstat -r >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "FAIL the scheduler did not start" >&2
  cat "$KQ_ROOT/log/error_log" >&2 2>/dev/null || true
  return 1
}

# The model name that this scheduler's `lpinfo -m` gives for the PPD whose
# NickName is $1, taken from the package's models (not from PPDs the
# machine may have installed in its own /usr/share/ppd).
kq_model() {
  lpinfo -m | awk -v nick="$1" '
    index($0, " " nick) == length($1) + 1 && length($0) == length($1) + 1 + length(nick) && $1 !~ /^lsb\// { print $1; exit }'
}

# Adds queue $1 with model $2, printing to the capture backend.
kq_queue() {
  lpadmin -p "$1" -E -v "capture:$KQ_ROOT/out" -m "$2"
}

# Waits for job $2 of queue $1 to finish and prints its captured stream's
# path; fails when no stream arrived.
kq_wait_stream() {
  local queue=$1 id=$2 out _
  out=$KQ_ROOT/out/$queue-$id.prn
  for _ in $(seq 1 600); do
    if [ -s "$out" ] && ! lpstat -o "$queue" | grep -q "^$queue-$id "; then
      printf '%s\n' "$out"
      return 0
    fi
    sleep 0.1
  done
  echo "FAIL job $queue-$id: no stream" >&2
  tail -n 40 "$KQ_ROOT/log/error_log" >&2
  return 1
}

# Prints with lp on queue $1 (the other arguments go to lp) and waits for
# the job to finish. Prints the captured stream's path; fails when the job
# was refused or no stream arrived.
kq_print() {
  local queue=$1
  shift
  local reply id
  reply=$(lp -d "$queue" "$@") || return 1
  id=$(printf '%s\n' "$reply" | sed -n "s/^request id is $queue-\([0-9]*\) .*/\1/p")
  [ -n "$id" ] || { echo "FAIL no job id in: $reply" >&2; return 1; }
  kq_wait_stream "$queue" "$id"
}

# Sheets the page log counts for job $2 of queue $1 (its "total" line).
kq_sheets() {
  awk -v q="$1" -v j="$2" '$1 == q && $2 == j && $3 == "total" { print $4 }' "$KQ_ROOT/log/page_log" 2>/dev/null
}
