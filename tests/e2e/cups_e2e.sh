#!/usr/bin/env bash
# End to end through a real CUPS scheduler, on the files of the driver's
# Debian package: the package is unpacked into a private scheduler's tree,
# queues are made from the models that scheduler's `lpinfo -m` lists, and
# jobs go through CUPS's own chain (pstops, or pdftopdf and pdftops for PDF)
# into jobfilter and a capture backend. The scheduler and its tree are gone
# afterwards.
# Usage: cups_e2e.sh BUILD_DIR SOURCE_DIR
#   The package is KQ_E2E_PACKAGE when set (the test command passes the one
#   scripts/package.sh built), else CPack packs BUILD_DIR into a temporary
#   directory.
set -euo pipefail
BUILD=$(readlink -f "$1")
SRC=$(readlink -f "$2")
# shellcheck source=private_cups.sh
source "$(dirname "$(readlink -f "$0")")/private_cups.sh"

kq_e2e_begin e2e "$BUILD"
echo "package: $DEB"

# The credential settings as a user passes them: SetEnv in cups-files.conf,
# the device key being the one the package installs.
kq_cups_start "$DEB" "SetEnv KQ_HOSTNAME e2e-host
SetEnv KQ_DEVICE_PUBLIC_KEY @ROOT@/usr/share/kqdriver/keys/device_2048.pub.pem"

# What the package holds besides the PPDs, and what it needs: the libraries
# found in its binaries and the CUPS filters of the chain.
for f in usr/lib/cups/filter/jobfilter usr/share/kqdriver/keys/device_2048.pub.pem \
  usr/share/doc/kqdriver/README.md usr/share/doc/kqdriver/copyright usr/share/man/man1/pde-host.1.gz \
  usr/share/doc/kqdriver/examples/sample.options usr/share/doc/kqdriver/examples/black_and_white.jsonl; do
  [ -f "$KQ_ROOT/$f" ] || failed "package: no $f"
done
# Every program in /usr/bin has its manual page.
for p in "$KQ_ROOT"/usr/bin/*; do
  [ -f "$KQ_ROOT/usr/share/man/man1/$(basename "$p").1.gz" ] || failed "package: no manual page for $(basename "$p")"
done
# pde-host looks for its plug-ins where the package puts them.
grep -aq '/usr/lib/kqdriver/pde' "$KQ_ROOT/usr/bin/pde-host" || failed "package: pde-host does not look in /usr/lib/kqdriver/pde"
# texttopdf (cups-filters) starts the chain of a text job; lp and lpadmin
# (cups-client) are what the README's commands use; xdg-open (xdg-utils)
# opens the web dialog's page.
depends=$(dpkg-deb -f "$DEB" Depends)
for d in libcups2 cups-core-drivers cups-filters-core-drivers cups-filters; do
  case ", $depends," in *", $d "* | *", $d,"*) ;; *) failed "package: Depends lacks $d: $depends" ;; esac
done
recommends=$(dpkg-deb -f "$DEB" Recommends)
for r in cups-client xdg-utils; do
  case ", $recommends," in *", $r "* | *", $r,"*) ;; *) failed "package: $r is not recommended: $recommends" ;; esac
done

for q in "kqcolor:Korvane VQ C4500 PS" "kqmono:Korvane VQ M3000 PS" "kqprod:Korvane VQ P9100 PS" \
  "kqbind:Korvane VQ P9300 PS" "kqduplex:Korvane VQ C4500 PS"; do
  model=$(kq_model "${q#*:}")
  [ -n "$model" ] || { failed "lpinfo -m lists no model '${q#*:}'"; lpinfo -m; exit 1; }
  kq_queue "${q%%:*}" "$model" 2>/dev/null
  echo "queue ${q%%:*}: model $model"
done

DOC=$SRC/examples/documents/sample.ps
PDF=$WORK/sample.pdf
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -sOutputFile="$PDF" "$DOC"
TITLE="Quarterly report"
ENTER='@PJL ENTER LANGUAGE=POSTSCRIPT'
STREAMS=()

# The PJL header of a stream: everything up to and including the first
# language switch.
header_of() { awk -v enter="$ENTER" '{ print } $0 == enter { exit }' "$1"; }
# The job id of a captured stream (QUEUE-ID.prn).
job_of() { local b; b=$(basename "$1" .prn); echo "${b##*-}"; }

# expect_start NAME FILE PRINTF-TEXT: the stream begins with these bytes and
# ends with Ctrl-D and the PJL trailer.
expect_start() {
  local want got
  want=$(printf "$3" | od -An -c)
  got=$(head -c "$(printf "$3" | wc -c)" "$2" | od -An -c)
  [ "$want" = "$got" ] || { failed "$1: header differs:$got"; return; }
  [ "$(tail -c 19 "$2" | od -An -c)" = "$(printf '\004\033%%-12345X@PJL EOJ\n' | od -An -c)" ] || failed "$1: trailer"
}

# expect_header NAME FILE LINE...: each LINE is a whole line of the stream's
# PJL header.
expect_header() {
  local name=$1 file=$2 line
  shift 2
  for line in "$@"; do
    header_of "$file" | tr -d '\r' | grep -qxF -- "$line" || failed "$name: no header line '$line'"
  done
}

# expect_sheets NAME FILE N: the page log counts N sheets for the job.
expect_sheets() {
  local queue job got _
  queue=$(basename "$2" .prn); queue=${queue%-*}
  job=$(job_of "$2")
  for _ in $(seq 1 50); do
    got=$(kq_sheets "$queue" "$job")
    [ -n "$got" ] && break
    sleep 0.1
  done
  [ "$got" = "$3" ] || failed "$1: page log counts '${got}' sheets, expected $3"
}

# print_job NAME QUEUE LP-ARGS...: prints and keeps the stream's path in $OUT.
print_job() {
  local name=$1
  shift
  OUT=$(kq_print "$@") || { failed "$name: not printed"; OUT=; return 1; }
  STREAMS+=("$OUT")
}

UTF8_START='\033%%-12345X@PJL SET STRINGCODESET=UTF8\n@PJL JOB MODE=PRINTER\r\n'
LEGACY_START='\033%%-12345X@PJL JOB MODE=PRINTER\r\n'

# A marked PPD choice reaches the printer inside its feature block, put
# there by CUPS's PostScript filter.
if print_job color kqcolor -t "$TITLE" -o QZStaple=UpperLeftSingle -o Duplex=DuplexNoTumble "$DOC"; then
  COLOR=$OUT
  expect_start color "$COLOR" "$UTF8_START"
  # The header describes the duplex job that the PPD option asks for.
  expect_header color "$COLOR" '@PJL COMMENT PRINTJOBINFO DUPLEXTYPE=DUPLEX'
  grep -q "Quarterly report - page 3" "$COLOR" || failed "color: document missing"
  grep -A2 -x '%%BeginFeature: \*Duplex DuplexNoTumble' "$COLOR" | tr '\n' '|' |
    grep -qx '%%BeginFeature: \*Duplex DuplexNoTumble|<</Duplex true/Tumble false>>setpagedevice|%%EndFeature|' ||
    failed "color: the Duplex choice's code is not in its feature block"
  expect_sheets color "$COLOR" 3
fi

if print_job mono kqmono -t "$TITLE" -o QZStaple=UpperLeftSingle "$DOC"; then
  expect_start mono "$OUT" "$LEGACY_START"
  expect_sheets mono "$OUT" 3
fi

# Sheets are counted once, as CUPS prepared them.
if print_job number_up kqmono -t "$TITLE" -o number-up=2 "$DOC"; then expect_sheets number-up "$OUT" 2; fi
if print_job page_ranges kqmono -t "$TITLE" -o page-ranges=2-3 "$DOC"; then expect_sheets page-ranges "$OUT" 2; fi
if print_job copies kqmono -t "$TITLE" -n 2 "$DOC"; then expect_sheets copies "$OUT" 6; fi
if print_job collated kqmono -t "$TITLE" -n 2 -o collate=true "$DOC"; then expect_sheets collated-copies "$OUT" 6; fi
# Collated copies are printed into the document by CUPS: one copy of those
# six pages reaches the printer, and the header (of a model with the job
# information block) says so.
if print_job collated_block kqcolor -t "$TITLE" -n 2 -o collate=true "$DOC"; then
  expect_sheets collated-block "$OUT" 6
  expect_header collated-block "$OUT" '@PJL COMMENT PRINTJOBINFO JOBCOPIES=1' '@PJL COMMENT PRINTJOBINFO PAGECOPIES=1'
fi
# Uncollated copies are left to the printer.
if print_job uncollated kqcolor -t "$TITLE" -n 2 -o collate=false "$DOC"; then
  expect_header uncollated "$OUT" '@PJL COMMENT PRINTJOBINFO PAGECOPIES=2' '@PJL COMMENT PRINTJOBINFO JOBCOPIES=1'
fi

# The option forms of Linux clients, each described in the header as CUPS
# sends the job: the duplex choice from the user's lpoptions and from the
# queue's default, monochrome from the IPP colour mode of desktop dialogs.
# The user's options file lives in a private home (and a private server
# root, where root's lpoptions may go), never the machine's.
mkdir -p "$WORK/home"
HOME=$WORK/home CUPS_SERVERROOT=$WORK/home lpoptions -p kqcolor -o Duplex=DuplexTumble >/dev/null
if HOME=$WORK/home CUPS_SERVERROOT=$WORK/home print_job lpoptions kqcolor -t "$TITLE" "$DOC"; then
  expect_header lpoptions "$OUT" '@PJL COMMENT PRINTJOBINFO DUPLEXTYPE=TUMBLE'
fi
rm -rf "$WORK/home"
lpadmin -p kqduplex -o Duplex=DuplexNoTumble
if print_job queue_default kqduplex -t "$TITLE" "$DOC"; then
  expect_header queue-default "$OUT" '@PJL COMMENT PRINTJOBINFO DUPLEXTYPE=DUPLEX'
fi
if print_job sides kqcolor -t "$TITLE" -o sides=two-sided-short-edge "$DOC"; then
  expect_header sides "$OUT" '@PJL COMMENT PRINTJOBINFO DUPLEXTYPE=TUMBLE'
fi
if print_job monochrome kqcolor -t "$TITLE" -o print-color-mode=monochrome "$DOC"; then
  expect_header monochrome "$OUT" '@PJL SET RENDERMODE=GRAYSCALE' '@PJL COMMENT PRINTJOBINFO COLORMODE=GRAYSCALE'
fi
if print_job plain kqcolor -t "$TITLE" "$DOC"; then
  expect_header plain "$OUT" '@PJL SET RENDERMODE=COLOR' '@PJL COMMENT PRINTJOBINFO DUPLEXTYPE=SIMPLEX'
fi

# A PDF job arrives as PostScript with the same header as the PostScript job.
if print_job pdf kqcolor -t "$TITLE" -o QZStaple=UpperLeftSingle -o Duplex=DuplexNoTumble "$PDF" && [ -n "${COLOR:-}" ]; then
  [ "$(header_of "$OUT" | od -c)" = "$(header_of "$COLOR" | od -c)" ] || failed "pdf: header differs from the PostScript job's"
  [ "$(awk -v enter="$ENTER" 'found { print substr($0, 1, 4); exit } $0 == enter { found = 1 }' "$OUT")" = '%!PS' ] ||
    failed "pdf: no PostScript after the header"
  expect_sheets pdf "$OUT" 3
fi

# The bindery model takes what CUPS prepared too: a PDF job, two copies, two
# pages a sheet. pdftopdf put the pages two a sheet, pstops left the copies
# to the printer (%RBINumCopies in the document's header comments), and the
# binding options reach the PJL header.
if print_job bindery_pdf kqbind -t "$TITLE" -n 2 -o number-up=2 -o QZPBindPosition=BindLeft \
    -o QZPBindPageSize=A4 "$PDF"; then
  expect_start bindery-pdf "$OUT" "$UTF8_START"
  document=$(awk -v enter="$ENTER" 'found { print } $0 == enter { found = 1 }' "$OUT")
  printf '%s\n' "$document" | sed -n '1,/^%%EndComments/p' | grep -qx '%RBINumCopies: 2' ||
    failed "bindery-pdf: no %RBINumCopies: 2 in the document's header comments"
  [ "$(printf '%s\n' "$document" | grep -c '^%%Page: ')" = 2 ] ||
    failed "bindery-pdf: $(printf '%s\n' "$document" | grep -c '^%%Page: ') pages, expected 2 (three pages two a sheet)"
  header_of "$OUT" | grep -qx '@PJL SET JOBATTR="@PBRE=LEFT"' || failed "bindery-pdf: no binding edge in the header"
  expect_sheets bindery-pdf "$OUT" 4
fi

# A text job: texttopdf (cups-filters) starts the chain.
printf 'Quarterly report\nline two\n' >"$WORK/notes.txt"
if print_job text kqcolor -t "$TITLE" "$WORK/notes.txt"; then
  expect_start text "$OUT" "$UTF8_START"
  [ "$(awk -v enter="$ENTER" 'found { print substr($0, 1, 4); exit } $0 == enter { found = 1 }' "$OUT")" = '%!PS' ] ||
    failed "text: no PostScript after the header"
fi

# The decomposition model: PJL from the document, then the language switch.
if print_job production kqprod -t "$TITLE" -o QZColorDensityBlackMid=+2 "$DOC"; then
  expect_start production "$OUT" "$UTF8_START"
  [ "$(grep -c -x "$ENTER" "$OUT")" = 1 ] || failed "production: one language switch expected"
  # pstops puts the choice's code in a feature block; the decomposition
  # mode maps it to the printer's density attribute.
  header_of "$OUT" | grep -qx '@PJL SET JOBATTR="@AJKM=5"' || failed "production: no AJKM=5 line for the density +2"
  expect_sheets production "$OUT" 3
fi

# Injection: title, user name and driver options carrying a quote, CR LF and
# a second PJL command. Whatever the scheduler lets through, no injected
# line reaches the printer.
K=com.korvane.vq.tqa.printsettings.
INJECT=$'"\r\n@PJL SET INJECTED=1\r\n'
if reply=$(lp -d kqcolor -t "Report${INJECT}" -U "bob${INJECT}" \
    -o "${K}PrintTypeTicketKey=2 ${K}PrintTypeUserNameTicketKey='bob${INJECT}' ${K}DocumentNameTypeTicketKey=1" \
    -o "${K}JBAManageTypeListTicketKey=2 ${K}JBAUserInputRadioBtnTicket=1 ${K}JBAInputStrgRadioBtnTicketKey=1" \
    -o "${K}JBAInfoListTicketKey=1 ${K}JBAInputStorageIDTextEditTicket='ST${INJECT}'" "$DOC" 2>&1); then
  id=$(printf '%s\n' "$reply" | sed -n 's/^request id is kqcolor-\([0-9]*\) .*/\1/p')
  OUT=$KQ_ROOT/out/kqcolor-$id.prn
  for _ in $(seq 1 300); do [ -s "$OUT" ] && break; sleep 0.1; done
  if [ -s "$OUT" ]; then
    STREAMS+=("$OUT")
    tr '\r' '\n' <"$OUT" | grep -q '^@PJL SET INJECTED' && failed "injection: an injected PJL line reached the printer"
    [ "$(grep -a -o $'\033%-12345X' "$OUT" | wc -l)" = 2 ] || failed "injection: extra universal exit sequences"
    echo "injection: job $id printed without injected lines"
  else
    failed "injection: no stream"
  fi
else
  echo "injection: the scheduler refused the job ($reply)"
fi

# The PostScript of every stream (PJL header and trailer removed) runs
# under Ghostscript with -dSAFER.
for s in "${STREAMS[@]}"; do
  start=$(grep -a -b -o -x "$ENTER" "$s" | head -n 1 | cut -d: -f1)
  [ -n "$start" ] || { failed "$(basename "$s"): no language switch"; continue; }
  ps=$WORK/$(basename "$s" .prn).ps
  tail -c +"$((start + ${#ENTER} + 2))" "$s" | head -c -19 >"$ps"
  if ! gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage "$ps" >"$ps.log" 2>&1 || grep -q 'Error' "$ps.log"; then
    failed "$(basename "$s"): Ghostscript: $(head -n 5 "$ps.log")"
  fi
done
echo "ghostscript: ${#STREAMS[@]} streams checked"

# The filter's log lines reach the scheduler's log.
grep -q 'printCommandString=@PJL JOB MODE' "$KQ_ROOT/log/error_log" || failed "the filter's diagnostics are not in the scheduler's log"

if [ "$fail" -ne 0 ]; then
  echo "--- page_log"; cat "$KQ_ROOT/log/page_log" 2>/dev/null || true
  echo "--- error_log (tail)"; tail -n 60 "$KQ_ROOT/log/error_log"
  exit 1
fi
echo "e2e: all jobs printed through the scheduler from the package's files"
