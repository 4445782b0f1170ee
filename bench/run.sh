#!/usr/bin/env bash
# Prints what the terminal back end costs: bytes per frame and per
# highlight move against the least that rewriting the changed cells needs,
# start-up time, and idle CPU. Not a test: it reports figures, and exits
# non-zero only when a target is missed.
#
#   bench/run.sh [BUILD_DIR] [TERM ...]     (BUILD_DIR default: build)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(realpath "${1:-$ROOT/build}")
shift || true
[[ -x $BUILD/pennywit && -f $BUILD/libpennywit_core.a ]] ||
    { echo "build first: cmake -S $ROOT -B $BUILD && cmake --build $BUILD" >&2; exit 2; }

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# The least-bytes helper links the same library as the program.
"${CXX:-c++}" -std=c++20 -O1 -I"$ROOT/src" "$ROOT/bench/cells.cpp" "$BUILD/libpennywit_core.a" \
    -lncursesw -ltinfo -o "$TMP/cells"
"$TMP/cells" 16 >"$TMP/least16.txt"
"$TMP/cells" 8 >"$TMP/least8.txt"
python3 "$ROOT/bench/pty_bench.py" "$BUILD/pennywit" "$TMP/least" "$@"
