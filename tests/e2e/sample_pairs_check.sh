#!/usr/bin/env bash
# Every sample document with every sample options file, on every sample PPD:
# the printer stream's PostScript renders under Ghostscript (-dSAFER) without
# an error, prints as many pages as the document alone and leaves the operand
# stack as the document alone does. Documents: examples/documents/*.ps and
# the PostScript that pdftops makes of a PDF (as CUPS's PDF filter does,
# also a landscape page rotated onto A4 in its page setup).
# Usage: sample_pairs_check.sh JOBFILTER SOURCE_DIR
set -euo pipefail
JOBFILTER=$(readlink -f "$1")
SRC=$(readlink -f "$2")

for tool in gs pdftops; do
  command -v "$tool" >/dev/null || { echo "$tool missing (run scripts/setup.sh)"; exit 1; }
done

WORK=$(mktemp -d /tmp/kq-pairs.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
GS=(gs -q -dSAFER -dBATCH -dNOPAUSE)

documents=("$SRC"/examples/documents/*.ps)
"${GS[@]}" -sDEVICE=pdfwrite -sOutputFile="$WORK/notes.pdf" "$SRC/examples/documents/showpage_pages.ps"
pdftops "$WORK/notes.pdf" "$WORK/pdftops.ps"
"${GS[@]}" -sDEVICE=pdfwrite -sOutputFile="$WORK/wide.pdf" \
  -c "<</PageSize [842 595]>> setpagedevice /Helvetica 30 selectfont 72 500 moveto (Wide page) show showpage"
pdftops -paper A4 "$WORK/wide.pdf" "$WORK/pdftops_rotated.ps"
documents+=("$WORK/pdftops.ps" "$WORK/pdftops_rotated.ps")

TRAILER=$(printf '\004\033%%-12345X@PJL EOJ\n' | od -An -c)
# The PostScript between "@PJL ENTER LANGUAGE=POSTSCRIPT" and the trailer.
strip_pjl() {  # strip_pjl STREAM OUT
  local offset
  offset=$(grep -abo '@PJL ENTER LANGUAGE=POSTSCRIPT' "$1" | head -n 1 | cut -d: -f1)
  [ -n "$offset" ] || return 1
  [ "$(tail -c 19 "$1" | od -An -c)" = "$TRAILER" ] || return 1
  tail -c +$((offset + 32)) "$1" | head -c -19 >"$2"
}
# "STACK PAGES" of a PostScript file: what its operand stack holds at the end
# and the pages it printed. Fails on a Ghostscript error.
render() {  # render FILE LOG
  "${GS[@]}" -sDEVICE=nullpage "$1" -c "count == currentpagedevice /PageCount get ==" >"$2" 2>&1 || return 1
  ! grep -q 'Error' "$2" || return 1
  tail -n 2 "$2" | tr '\n' ' '
}

fail=0
runs=0
for doc in "${documents[@]}"; do
  name=$(basename "$doc" .ps)
  alone=$(render "$doc" "$WORK/$name.log") || { echo "FAIL $name: does not render alone"; cat "$WORK/$name.log"; exit 1; }
  for options in "$SRC"/examples/options/*.options; do
    for ppd in "$SRC"/examples/ppd/*.ppd; do
      job="$name+$(basename "$options" .options)+$(basename "$ppd" .ppd)"
      dir="$WORK/$job"
      mkdir -p "$dir"
      runs=$((runs + 1))
      if ! PPD="$ppd" TMPDIR="$dir" "$JOBFILTER" 7 alice "$name" 1 "$(cat "$options")" "$doc" \
          >"$dir/job.prn" 2>"$dir/job.log"; then
        echo "FAIL $job: the filter failed"; grep -E '^(ERROR|WARNING)' "$dir/job.log"; fail=1; continue
      fi
      if ! strip_pjl "$dir/job.prn" "$dir/job.ps"; then
        echo "FAIL $job: no PostScript between the PJL header and trailer"; fail=1; continue
      fi
      if ! got=$(render "$dir/job.ps" "$dir/gs.log"); then
        echo "FAIL $job: PostScript error"; head -n 5 "$dir/gs.log"; fail=1; continue
      fi
      if [ "$got" != "$alone" ]; then
        echo "FAIL $job: operand stack and pages '$got', the document alone '$alone'"; fail=1
      fi
    done
  done
done
[ "$fail" -eq 0 ] || exit 1
echo "sample pairs: $runs jobs of ${#documents[@]} documents render as the documents alone"
