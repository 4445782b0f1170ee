#!/usr/bin/env bash
# Prints what the terminal back end costs: bytes of every kind of screen
# change against the least the terminal's capabilities allow, for
# xterm-256color, screen-256color, linux and vt220 (or the TERMs given); start-up
# time and peak memory against a trivial curses program; the search that
# gives up; idle CPU. Not a test: it reports figures, and exits non-zero
# only when a target is missed.
#
#   bench/run.sh [BUILD_DIR] [TERM ...]     (BUILD_DIR default: build)
#   BENCH_BEFORE=old/pennywit bench/run.sh  also times an older build's search
set -euo pipefail
source "$(dirname "$0")/lib.sh" "$@"
shift || true
[[ -x $BUILD/pennywit ]] || { echo "build first: cmake -S $ROOT -B $BUILD && cmake --build $BUILD" >&2; exit 2; }

# The least-bytes helper links the same library as the program.
bench_program cells
"${CC:-cc}" -O2 "$ROOT/bench/reference.c" -lncursesw -ltinfo -o "$TMP/reference"
if (($#)); then "$TMP/cells" "$@" >"$TMP/least.txt"; else "$TMP/cells" >"$TMP/least.txt"; fi
python3 "$ROOT/bench/pty_bench.py" "$BUILD/pennywit" "$TMP/least.txt" "$TMP/reference" "$@"
