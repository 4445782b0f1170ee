#!/usr/bin/env bash
# Memory flatness of the shell: 10,000 abandoned entries and 10,000 full
# calculations on the headless back end; prints heap, peak RSS and stack
# depth at the start and the end, and exits non-zero when they grow.
#
#   bench/memory.sh [BUILD_DIR] [ROUNDS]      (BUILD_DIR default: build)
set -euo pipefail
source "$(dirname "$0")/lib.sh" "$@"
bench_program memory
"$TMP/memory" "${2:-10000}"
