#!/usr/bin/env bash
# Proves that the PostScript the filter inserts runs and draws: each job's
# printer stream, with its PJL removed, must render in Ghostscript without a
# PostScript error, its text must hold the watermark on exactly the pages
# expected, and every other piece of text must sit exactly where it sits in
# the document printed alone (nothing inserted moves the page). Documents:
# the samples of the page-procedure, two-up, showpage and embedded-EPS
# shapes, and PDFs turned into PostScript by pdftops (also rotated onto A4 in
# the page setup) and by Ghostscript's ps2write. A long watermarked job must leave the
# operand stack as the same job without the watermark: printers cap it near
# 500 entries.
# Usage: ghostscript_check.sh JOBFILTER SOURCE_DIR
set -euo pipefail
JOBFILTER=$(readlink -f "$1")
SRC=$(readlink -f "$2")

for tool in gs pdftops; do
  command -v "$tool" >/dev/null || { echo "$tool missing (run scripts/setup.sh)"; exit 1; }
done

WORK=$(mktemp -d /tmp/kq-gs.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
GS=(gs -q -dSAFER -dBATCH -dNOPAUSE)
P=com.korvane.vq.tqa.printsettings
BASE=$(cat "$SRC/examples/options/watermark_staple.options")
ONLY_FIRST="$P.WMARKOnlyFirstTicket=1"
TWO_UP="com.apple.print.PrintSettings.PMLayoutRows..n.=1 com.apple.print.PrintSettings.PMLayoutColumns..n.=2 $P.BookletMarginSwitchTicket=1 $P.BookletMarginMMShiftTicket=10 $P.AutoFitSwitchTicket=1"
HOSTILE="$P.WMARKTextTicket='(X) show quit (Y)' $P.WMARKFontTicket='Courier) findfont quit'"
UTF8="$SRC/examples/ppd/kq-c4500-utf8.ppd"
LEGACY="$SRC/examples/ppd/kq-m3000-legacy.ppd"
DECOMPOSITION="$SRC/examples/ppd/kq-p9100-production.ppd"
DOCS="$SRC/examples/documents"

# A PDF of the showpage document, and the PostScript the print system's
# filters make of it.
"${GS[@]}" -sDEVICE=pdfwrite -sOutputFile="$WORK/notes.pdf" "$DOCS/showpage_pages.ps"
pdftops "$WORK/notes.pdf" "$WORK/notes_pdftops.ps"
"${GS[@]}" -sDEVICE=ps2write -sOutputFile="$WORK/notes_ps2write.ps" "$WORK/notes.pdf"
# A landscape page that pdftops rotates onto A4 in its page setup.
"${GS[@]}" -sDEVICE=pdfwrite -sOutputFile="$WORK/wide.pdf" \
  -c "<</PageSize [842 595]>> setpagedevice /Helvetica 30 selectfont 72 500 moveto (Notes - page 1) show showpage"
pdftops -paper A4 "$WORK/wide.pdf" "$WORK/wide_pdftops.ps"

fail=0
TRAILER=$(printf '\004\033%%-12345X@PJL EOJ\n' | od -An -c)

# The PostScript between "@PJL ENTER LANGUAGE=POSTSCRIPT" and the trailer.
strip_pjl() {  # strip_pjl STREAM OUT
  local offset
  offset=$(grep -abo '@PJL ENTER LANGUAGE=POSTSCRIPT' "$1" | head -n 1 | cut -d: -f1)
  [ -n "$offset" ] || return 1
  [ "$(tail -c 19 "$1" | od -An -c)" = "$TRAILER" ] || return 1
  tail -c +$((offset + 32)) "$1" | head -c -19 >"$2"
}

# Every piece of text of a PostScript file with its place: one line
# "bbox|text" per span, "page" at each page.
placed_text() {  # placed_text FILE
  "${GS[@]}" -sDEVICE=txtwrite -dTextFormat=1 -sOutputFile=- "$1" | awk '
    /<page>/ { print "page" }
    /<span / { match($0, /bbox="[^"]*"/); box = substr($0, RSTART, RLENGTH); text = ""; next }
    /<char / { match($0, /c="[^"]*"/); text = text substr($0, RSTART + 3, RLENGTH - 4); next }
    /<\/span>/ { print box "|" text }'
}

# check NAME PPD DOCUMENT PAGE-TEXT WATERMARK-TEXT EXPECTED [OPTIONS...]
# EXPECTED has one letter per page: w the watermark is on it, - it is not.
check() {
  local name=$1 ppd=$2 doc=$3 pagetext=$4 mark=$5 expected=$6
  shift 6
  local dir="$WORK/$name"
  mkdir -p "$dir"
  if ! PPD="$ppd" TMPDIR="$dir" "$JOBFILTER" 7 alice "$name" 1 "$BASE $*" "$doc" >"$dir/job.prn" 2>"$dir/job.log"; then
    echo "FAIL $name: the filter failed"; cat "$dir/job.log"; fail=1; return
  fi
  if ! strip_pjl "$dir/job.prn" "$dir/job.ps"; then
    echo "FAIL $name: no PostScript between the PJL header and trailer"; fail=1; return
  fi
  if ! "${GS[@]}" -sDEVICE=nullpage "$dir/job.ps" >"$dir/gs.log" 2>&1 || grep -q 'Error' "$dir/gs.log"; then
    echo "FAIL $name: PostScript error"; cat "$dir/gs.log"; fail=1; return
  fi
  "${GS[@]}" -sDEVICE=txtwrite -sOutputFile="$dir/page%03d.txt" "$dir/job.ps"
  local got="" page=1 file
  for file in "$dir"/page*.txt; do
    if ! grep -q "$pagetext" "$file"; then
      echo "FAIL $name: page $page lost its own text"; cat "$file"; fail=1; return
    fi
    if grep -qF -- "$mark" "$file"; then got+="w"; else got+="-"; fi
    page=$((page + 1))
  done
  if [ "$got" != "$expected" ]; then
    echo "FAIL $name: watermark on pages '$got', expected '$expected'"; fail=1; return
  fi
  placed_text "$doc" >"$dir/alone.txt"
  placed_text "$dir/job.ps" | grep -vF -- "|$mark" >"$dir/placed.txt" || true
  if ! cmp -s "$dir/alone.txt" "$dir/placed.txt"; then
    echo "FAIL $name: the page's own text moved"; diff "$dir/alone.txt" "$dir/placed.txt" | head; fail=1; return
  fi
  echo "ok $name ($got)"
}

check page_procedures "$UTF8" "$DOCS/page_procedures.ps" "Minutes - page" CONFIDENTIAL www
check page_procedures_only_first "$UTF8" "$DOCS/page_procedures.ps" "Minutes - page" CONFIDENTIAL w-- "$ONLY_FIRST"
check page_procedures_legacy "$LEGACY" "$DOCS/page_procedures.ps" "Minutes - page" CONFIDENTIAL www
check page_procedures_decomposition "$DECOMPOSITION" "$DOCS/page_procedures.ps" "Minutes - page" CONFIDENTIAL www
check two_up_separators_image_shift "$UTF8" "$DOCS/two_up.ps" "Minutes - page" CONFIDENTIAL ww "$TWO_UP"
check two_up_only_first "$UTF8" "$DOCS/two_up.ps" "Minutes - page" CONFIDENTIAL w- "$TWO_UP $ONLY_FIRST"
check showpage_pages "$UTF8" "$DOCS/showpage_pages.ps" "Notes - page" CONFIDENTIAL www
# An EPS inside its own save and restore, with its own prolog and page
# comments: nothing goes inside it.
check embedded_eps "$UTF8" "$DOCS/embedded_eps.ps" "Figures - page" CONFIDENTIAL ww
check embedded_eps_decomposition "$DECOMPOSITION" "$DOCS/embedded_eps.ps" "Figures - page" CONFIDENTIAL ww
check showpage_pages_only_first "$UTF8" "$DOCS/showpage_pages.ps" "Notes - page" CONFIDENTIAL w-- "$ONLY_FIRST"
check showpage_pages_decomposition "$DECOMPOSITION" "$DOCS/showpage_pages.ps" "Notes - page" CONFIDENTIAL www
check pdftops "$UTF8" "$WORK/notes_pdftops.ps" "Notes - page" CONFIDENTIAL www
check pdftops_only_first "$LEGACY" "$WORK/notes_pdftops.ps" "Notes - page" CONFIDENTIAL w-- "$ONLY_FIRST"
check pdftops_rotated_page "$UTF8" "$WORK/wide_pdftops.ps" "Notes - page" CONFIDENTIAL w
check ps2write "$UTF8" "$WORK/notes_ps2write.ps" "Notes - page" CONFIDENTIAL www
check ps2write_only_first "$UTF8" "$WORK/notes_ps2write.ps" "Notes - page" CONFIDENTIAL w-- "$ONLY_FIRST"
# A text and a font name that try to run code are drawn as text.
check hostile_text_page_procedures "$UTF8" "$DOCS/page_procedures.ps" "Minutes - page" "(X) show quit (Y)" www "$HOSTILE"
check hostile_text_pdftops "$UTF8" "$WORK/notes_pdftops.ps" "Notes - page" "(X) show quit (Y)" www "$HOSTILE"

# Page procedures that keep no save object of their own (bp a gsave): the
# drawing before "ep" would restore an undefined pgsave, so the job gets the
# EndPage form, which the page's grestore undoes: it prints, unmarked.
sed -e 's|^/pgsave 0 def$||' -e 's|^/bp { /pgsave save store } bind def$|/bp { gsave } bind def|' \
  -e 's|^/ep { pgsave restore showpage } bind def$|/ep { grestore showpage } bind def|' \
  "$DOCS/page_procedures.ps" >"$WORK/gsave_procedures.ps"
check gsave_procedures "$UTF8" "$WORK/gsave_procedures.ps" "Minutes - page" CONFIDENTIAL ---

# A document of 600 pages ending in "ep": the operand stack ends as it does
# for the document alone, and every page carries the watermark.
awk '/^%%Page: 1 1$/ { exit } { print }' "$DOCS/page_procedures.ps" >"$WORK/long.ps"
for page in $(seq 1 600); do
  printf '%%%%Page: %d %d\n%%%%BeginPageSetup\nbp\n%%%%EndPageSetup\n' "$page" "$page"
  printf '/Helvetica findfont 24 scalefont setfont\n72 760 moveto (Minutes - page %d) show\nep\n' "$page"
done >>"$WORK/long.ps"
printf '%%%%Trailer\n%%%%EOF\n' >>"$WORK/long.ps"
stack_after() { "${GS[@]}" -sDEVICE=nullpage "$1" -c "count ==" 2>&1 | tail -n 1; }
alone=$(stack_after "$WORK/long.ps")
for ppd in "$UTF8" "$DECOMPOSITION"; do
  dir="$WORK/long-$(basename "$ppd" .ppd)"
  mkdir -p "$dir"
  PPD="$ppd" TMPDIR="$dir" "$JOBFILTER" 7 alice long 1 "$BASE" "$WORK/long.ps" >"$dir/job.prn" 2>/dev/null
  strip_pjl "$dir/job.prn" "$dir/job.ps"
  stack=$(stack_after "$dir/job.ps")
  marked=$("${GS[@]}" -sDEVICE=txtwrite -sOutputFile=- "$dir/job.ps" | grep -c CONFIDENTIAL || true)
  if [ "$stack" != "$alone" ] || [ "$marked" != 600 ]; then
    echo "FAIL long_job $(basename "$ppd"): operand stack $stack (alone $alone), watermark on $marked of 600 pages"
    fail=1
  else
    echo "ok long_job $(basename "$ppd") (operand stack $stack, 600 pages marked)"
  fi
done

if [ "$fail" -ne 0 ]; then exit 1; fi
echo "ghostscript: every inserted fragment runs and the watermark is drawn where expected"
