#!/usr/bin/env bash
# Every sample PPD passes cupstestppd without FAIL, with the filter it names
# installed under a private root. Usage: ppd_check.sh JOBFILTER SOURCE_DIR
set -euo pipefail
ROOT=$(mktemp -d)
trap 'rm -rf "$ROOT"' EXIT
mkdir -p "$ROOT/usr/lib/cups/filter"
install -m 0755 "$1" "$ROOT/usr/lib/cups/filter/jobfilter"
cupstestppd -R "$ROOT" "$2"/examples/ppd/*.ppd
