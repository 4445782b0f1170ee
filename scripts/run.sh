#!/usr/bin/env bash
# Builds both programs side by side in build/ and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target pennywit TOPICVUE >/dev/null
exec build/pennywit "$@"
