#!/usr/bin/env bash
# Prints the time of every step search on inputs whose answers lie far from
# where the walk starts, or that nothing reaches, beside the worked examples;
# with --before also the walk as it was (stopped after BENCH_BEFORE_SECONDS,
# default 10). Not a test: it exits non-zero only when a search takes over
# 200 ms or a worked example changes.
#
#   bench/searches.sh [BUILD_DIR] [--before]     (BUILD_DIR default: build)
set -euo pipefail
source "$(dirname "$0")/lib.sh" "$@"
shift || true
bench_program searches
"$TMP/searches" "$@"
