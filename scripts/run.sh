#!/usr/bin/env bash
# Builds the programs side by side in build/ (the calculator, its help
# viewer and its PDF writer) and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target pennywit TOPICVUE pennywit-pdf >/dev/null
exec build/pennywit "$@"
