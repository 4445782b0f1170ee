#!/usr/bin/env bash
# A long document run: the calculator's resident memory, the time per
# report and the document's size at reports 1, 10, 50, 100 and the last
# (default 500) of one PDF document or workbook, and the document writer's
# peak.
#
#   bench/pdfrun.sh [BUILD_DIR] [REPORTS] [pdf|xlsx]   (BUILD_DIR default: build)
set -euo pipefail
source "$(dirname "$0")/lib.sh" "$@"
bench_program pdfrun
"$TMP/pdfrun" "$BUILD/pennywit-pdf" "${2:-500}" "${3:-pdf}"
