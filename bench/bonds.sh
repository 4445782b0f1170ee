#!/usr/bin/env bash
# Prints what a portfolio of 100,000 bonds costs to evaluate to the printer
# file and to delete one bond from. Not a test: it reports figures, and exits
# non-zero only when a target (well under a second each) is missed.
#
#   bench/bonds.sh [BUILD_DIR]     (BUILD_DIR default: build)
set -euo pipefail
source "$(dirname "$0")/lib.sh" "$@"
bench_program bonds
"$TMP/bonds"
