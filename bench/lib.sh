# Shared by the benchmark scripts: the build folder (first argument, else
# build/), a scratch folder, and a benchmark program, built there against
# the same libraries as the calculator.
#   source bench/lib.sh "$@"; bench_program NAME  ->  $TMP/NAME
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$(realpath "${1:-$ROOT/build}")
[[ -f $BUILD/CMakeCache.txt ]] ||
    { echo "build first: cmake -S $ROOT -B $BUILD && cmake --build $BUILD" >&2; exit 2; }
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

bench_program() {
    cmake --build "$BUILD" --target "bench_$1" >/dev/null
    cp "$BUILD/bench/bench_$1" "$TMP/$1"
}
