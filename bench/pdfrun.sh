#!/usr/bin/env bash
# A long PDF run: the calculator's resident memory and the time per report
# at reports 1, 100 and the last (default 500) of one PDF document, and the
# document writer's peak.
#
#   bench/pdfrun.sh [BUILD_DIR] [REPORTS]      (BUILD_DIR default: build)
set -euo pipefail
source "$(dirname "$0")/lib.sh" "$@"
bench_program pdfrun
"$TMP/pdfrun" "$BUILD/pennywit-pdf" "${2:-500}"
