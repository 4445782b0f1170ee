#!/usr/bin/env bash
# Every journey cleans up after itself, a failing one too: its own steps
# (on_exit) run even when one of them fails, and its tmux server, the
# program (stopped or not) and its scratch folder are gone afterwards,
# with the journey's status kept.
source "$(dirname "$0")/lib.sh" "$@"

INNER=$E2E_DIR/inner
mkdir -p "$INNER/tmp"
cat >"$INNER/journey.sh" <<'SH'
source "$LIB" "$@"
echo "$E2E_DIR" >"$INNER/dir"
on_exit 'false'  # a step that fails does not end the clean-up
on_exit 'touch "$INNER/own-step-ran"'
start_app xterm-256color
wait_for "[ESC] Terminates"
app_pid >"$INNER/pid"
fmt '#{socket_path}' >"$INNER/socket"
[[ $OUTCOME != stopped ]] || kill -STOP "$(app_pid)"
[[ $OUTCOME == passes ]] || fail "failing on purpose"
SH

for outcome in fails stopped passes; do
    rm -f "$INNER"/{dir,pid,socket,own-step-ran}
    status=0
    LIB=$(dirname "$0")/lib.sh INNER=$INNER OUTCOME=$outcome TMPDIR=$INNER/tmp \
        bash "$INNER/journey.sh" "$PENNYWIT" "$TOPICVUE" >/dev/null 2>&1 || status=$?
    want=1
    [[ $outcome != passes ]] || want=0
    expect_eq "$outcome: status" "$status" "$want"
    [[ -e $INNER/own-step-ran ]] || fail "$outcome: the journey's own clean-up step did not run"
    [[ ! -e $(cat "$INNER/dir") ]] || fail "$outcome: the scratch folder was left: $(cat "$INNER/dir")"
    pid=$(cat "$INNER/pid")
    wait_until "$outcome: the program to be gone" bash -c "! kill -0 $pid 2>/dev/null"
    [[ ! -e $(cat "$INNER/socket") ]] || fail "$outcome: the tmux socket was left"
    expect_eq "$outcome: anything left" "$(ls -A "$INNER/tmp")" ""
done
