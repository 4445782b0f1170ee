#!/usr/bin/env bash
# Prints what a portfolio of 100,000 bonds costs to evaluate to the printer
# file and to delete one bond from. Not a test: it reports figures, and exits
# non-zero only when a target (well under a second each) is missed.
#
#   bench/bonds.sh [BUILD_DIR]     (BUILD_DIR default: build)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(realpath "${1:-$ROOT/build}")
[[ -f $BUILD/libpennywit_core.a ]] ||
    { echo "build first: cmake -S $ROOT -B $BUILD && cmake --build $BUILD" >&2; exit 2; }
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
"${CXX:-c++}" -std=c++20 -O2 -I"$ROOT/src" "$ROOT/bench/bonds.cpp" "$BUILD/libpennywit_core.a" \
    -lncursesw -ltinfo -o "$TMP/bonds"
"$TMP/bonds"
