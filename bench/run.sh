#!/usr/bin/env bash
# Prints what the terminal back end costs: bytes of every kind of screen
# change against the least the terminal's capabilities allow, for
# xterm-256color, screen-256color and linux (or the TERMs given); start-up
# time and peak memory against a trivial curses program; the search that
# gives up; idle CPU. Not a test: it reports figures, and exits non-zero
# only when a target is missed.
#
#   bench/run.sh [BUILD_DIR] [TERM ...]     (BUILD_DIR default: build)
#   BENCH_BEFORE=old/pennywit bench/run.sh  also times an older build's search
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(realpath "${1:-$ROOT/build}")
shift || true
[[ -x $BUILD/pennywit && -f $BUILD/libpennywit_core.a ]] ||
    { echo "build first: cmake -S $ROOT -B $BUILD && cmake --build $BUILD" >&2; exit 2; }

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# The least-bytes helper links the same library as the program.
"${CXX:-c++}" -std=c++20 -O2 -I"$ROOT/src" "$ROOT/bench/cells.cpp" "$BUILD/libpennywit_core.a" \
    -lncursesw -ltinfo -o "$TMP/cells"
"${CC:-cc}" -O2 "$ROOT/bench/reference.c" -lncursesw -ltinfo -o "$TMP/reference"
if (($#)); then "$TMP/cells" "$@" >"$TMP/least.txt"; else "$TMP/cells" >"$TMP/least.txt"; fi
python3 "$ROOT/bench/pty_bench.py" "$BUILD/pennywit" "$TMP/least.txt" "$TMP/reference" "$@"
