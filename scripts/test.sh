#!/usr/bin/env bash
# Builds everything and runs every test: unit tables, screen tests and the
# end-to-end journeys in tmux.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
cd build
ctest --output-on-failure -j"$(nproc)" </dev/null
