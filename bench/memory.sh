#!/usr/bin/env bash
# Memory flatness of the shell: 10,000 abandoned entries and 10,000 full
# calculations on the headless back end; prints heap, peak RSS and stack
# depth at the start and the end, and exits non-zero when they grow.
#
#   bench/memory.sh [BUILD_DIR] [ROUNDS]      (BUILD_DIR default: build)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(realpath "${1:-$ROOT/build}")
[[ -f $BUILD/libpennywit_core.a ]] ||
    { echo "build first: cmake -S $ROOT -B $BUILD && cmake --build $BUILD" >&2; exit 2; }
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
"${CXX:-c++}" -std=c++20 -O1 -I"$ROOT/src" "$ROOT/bench/memory.cpp" "$BUILD/libpennywit_core.a" \
    -lncursesw -ltinfo -o "$TMP/memory"
"$TMP/memory" "${2:-10000}"
