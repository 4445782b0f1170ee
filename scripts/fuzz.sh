#!/usr/bin/env bash
# A longer run of one fuzz target, in the sanitized build.
#
#   scripts/fuzz.sh TARGET SECONDS
#
# TARGET is one of: numbers templates dates records keydecode helpkeys shell.
# A crash is kept under build-asan/tests/fuzz/work/TARGET-long/crashes; copy it
# into tests/fuzz/corpus/TARGET so the suite replays it from then on.
# PENNYWIT_FUZZ_SCREEN=1 build-asan/tests/fuzz/fuzz_shell FILE shows the
# last screen a shell input leads to.
set -euo pipefail
cd "$(dirname "$0")/.."
targets="numbers templates dates records keydecode helpkeys shell"
[[ $# -eq 2 && " $targets " == *" $1 "* && $2 =~ ^[0-9]+$ ]] ||
    { echo "usage: $0 TARGET SECONDS   (TARGET: ${targets// /, })" >&2; exit 2; }
command -v clang++ >/dev/null || { echo "clang++ is not installed (scripts/deps.sh installs it as root)" >&2; exit 2; }
scripts/deps.sh
if [[ ! -f build-asan/CMakeCache.txt ]]; then
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENNYWIT_SANITIZE=ON \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
fi
cmake --build build-asan -j"$(nproc)" --target "fuzz_$1" >/dev/null
grep -q 'PENNYWIT_HAVE_LIBFUZZER:INTERNAL=1' build-asan/CMakeCache.txt ||
    { echo "build-asan was made without libFuzzer: remove it and run again" >&2; exit 2; }
exec tests/fuzz/run.sh "build-asan/tests/fuzz/fuzz_$1" "tests/fuzz/corpus/$1" "build-asan/tests/fuzz/work/$1-long" "$2"
