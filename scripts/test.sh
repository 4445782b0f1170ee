#!/usr/bin/env bash
# Builds everything and runs every test, twice: in build/ as the program
# ships, and in build-asan/ under AddressSanitizer and UndefinedBehavior-
# Sanitizer (unit tables, screen tests and the end-to-end journeys in tmux,
# then each fuzz target for a short fixed time). The fuzz targets need clang;
# without it they only replay their corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)

# The shipped build is the shared one, whatever an earlier configure chose.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENNYWIT_STATIC=OFF >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs" </dev/null)

# The sanitized build keeps the compiler it was first made with.
san=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENNYWIT_SANITIZE=ON -DPENNYWIT_STATIC=OFF)
if [[ ! -f build-asan/CMakeCache.txt ]]; then
    if command -v clang++ >/dev/null; then
        san+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
    else
        echo "clang++ is not installed: the sanitized build uses g++ and the fuzz targets only replay their corpus"
    fi
fi
cmake -S . -B build-asan "${san[@]}" >/dev/null
cmake --build build-asan -j"$jobs"
cd build-asan
# The journeys first, on a quiet machine; then the fuzz targets side by side.
ctest --output-on-failure -j"$jobs" -LE fuzz </dev/null
ctest --output-on-failure -j"$jobs" -L fuzz </dev/null
