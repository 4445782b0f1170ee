# Shared by the benchmark scripts: the build folder (first argument, else
# build/), a scratch folder, and a benchmark program linked against the
# same library as the calculator.
#   source bench/lib.sh "$@"; bench_program NAME [OPT]  ->  $TMP/NAME
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$(realpath "${1:-$ROOT/build}")
[[ -f $BUILD/libpennywit_core.a ]] ||
    { echo "build first: cmake -S $ROOT -B $BUILD && cmake --build $BUILD" >&2; exit 2; }
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

bench_program() {
    "${CXX:-c++}" -std=c++20 "${2:--O2}" -I"$ROOT/src" "$ROOT/bench/$1.cpp" "$BUILD/libpennywit_core.a" \
        -lncursesw -ltinfo -o "$TMP/$1"
}
