#!/usr/bin/env bash
# Runs one fuzz target for a fixed time over its seed corpus. New inputs go
# to a work folder in the build tree, never into the source tree; a crash is
# written there too, and the run fails.
#
#   tests/fuzz/run.sh BINARY SEED_DIR WORK_DIR SECONDS
#
# Keep a crash found here for good by copying it into SEED_DIR: the suite
# replays every file there on each run.
set -euo pipefail
[[ $# -eq 4 ]] || { echo "usage: $0 BINARY SEED_DIR WORK_DIR SECONDS" >&2; exit 2; }
bin=$1 seeds=$2 work=$3 seconds=$4
mkdir -p "$work/corpus" "$work/crashes"
# The corpus grown by earlier runs is thrown away: each run starts from the
# seeds, so the suite does the same work every time.
rm -rf "$work/corpus"/* "$work/crashes"/*
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
set +e
# Inputs of any length from the start (-len_control=0): in a run this short
# a fault that needs a long field must not wait for lengths to grow.
"$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 -len_control=0 \
    -print_final_stats=1 -artifact_prefix="$work/crashes/" "$work/corpus" "$seeds" 2>"$work/log"
rc=$?
set -e
if [[ $rc -ne 0 ]] || ls "$work/crashes"/* >/dev/null 2>&1; then
    tail -n 60 "$work/log" >&2
    echo "FUZZ FAILURE in $(basename "$bin") (exit $rc); inputs kept in $work/crashes:" >&2
    ls -l "$work/crashes" >&2
    echo "to replay: $bin $work/crashes/<file>; to keep it: copy it into $seeds" >&2
    exit 1
fi
grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+.*DONE)' "$work/log" || true
echo "$(basename "$bin"): no crash in ${seconds} s"
