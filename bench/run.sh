#!/usr/bin/env bash
# Prints what the terminal back end costs: bytes of every kind of screen
# change against the least the terminal's capabilities allow, for
# xterm-256color, screen-256color, linux and vt220 (or the TERMs given); start-up
# time and peak memory against a trivial curses program; the search that
# gives up; idle CPU; every step search far from its start; a held key on a
# 9600-baud line. Not a test: it reports figures, and exits non-zero
# only when a target is missed.
#
#   bench/run.sh [BUILD_DIR] [TERM ...]     (BUILD_DIR default: build)
#   BENCH_BEFORE=old/pennywit bench/run.sh  also times an older build's search
#                                           and its held key on a slow line
#   BENCH_BEFORE_SEARCH=1 bench/run.sh      also times the searches' old walk
set -euo pipefail
source "$(dirname "$0")/lib.sh" "$@"
shift || true
[[ -x $BUILD/pennywit ]] || { echo "build first: cmake -S $ROOT -B $BUILD && cmake --build $BUILD" >&2; exit 2; }

# The least-bytes helper links the same library as the program.
bench_program cells
# The yardstick is linked as CMakeLists.txt links the calculator: against
# the same shared system libraries (the C library, libstdc++, libm,
# ncursesw), with the same hardening. The same program as plain C, without
# libstdc++, shows what the C++ runtime itself costs.
harden=(-O2 -D_FORTIFY_SOURCE=2 -fstack-protector-strong -fPIE -pie -Wl,-z,relro -Wl,-z,now)
# It calls nothing of libstdc++ and libm, so they are named past the
# toolchain's --as-needed.
"${CXX:-c++}" "${harden[@]}" -x c++ "$ROOT/bench/reference.c" -x none \
    -Wl,--no-as-needed -lstdc++ -lm -lgcc_s -lncursesw -ltinfo -o "$TMP/reference"
"${CC:-cc}" "${harden[@]}" "$ROOT/bench/reference.c" -lncursesw -ltinfo -o "$TMP/reference-c"
export BENCH_REFERENCE_C=$TMP/reference-c
if (($#)); then "$TMP/cells" "$@" >"$TMP/least.txt"; else "$TMP/cells" >"$TMP/least.txt"; fi
status=0
python3 "$ROOT/bench/pty_bench.py" "$BUILD/pennywit" "$TMP/least.txt" "$TMP/reference" "$@" || status=1
echo
# Every step search far from its start, and a held key on a slow line.
bench_program searches
"$TMP/searches" ${BENCH_BEFORE_SEARCH:+--before} || status=1
echo
python3 "$ROOT/bench/slowlink.py" "$BUILD/pennywit" ${BENCH_BEFORE:+"$BENCH_BEFORE"} || status=1
exit $status
