#!/usr/bin/env bash
# Builds the programs side by side in build/ (the calculator, its help
# viewer and its PDF writer) and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
echo "Configuring build/ ..."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The build shows its progress: the first one takes a minute or two.
cmake --build build -j"$(nproc)" --target pennywit TOPICVUE pennywit-pdf
exec build/pennywit "$@"
