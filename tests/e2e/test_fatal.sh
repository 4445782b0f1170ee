#!/usr/bin/env bash
# An unrecoverable error ends the program through the fatal stop: the
# terminal is restored, the red message stays readable on the normal screen
# and standard error says what failed; the exit status is not 0. What the
# shell writes next (its prompt) is in the terminal's own colours, not the
# message's. A crash signal restores the terminal too before the program
# dies of it.
source "$(dirname "$0")/lib.sh" "$@"
[[ -n $FATAL_DRIVER ]] || { echo "usage: $0 PENNYWIT TOPICVUE FATAL_DRIVER" >&2; exit 2; }

for term in xterm-256color screen; do
    E2E_PROGRAM=$FATAL_DRIVER E2E_STDERR=1 E2E_PROMPT='PROMPT$ ' start_app "$term"
    wait_for "[ESC] Terminates"
    tm send-keys Enter
    wait_for "MONTHLY PAYMENT"
    tm send-keys Enter
    wait_exit 1
    wait_fmt '#{alternate_on}' 0
    expect_eq "cursor shown" "$(fmt '#{cursor_flag}')" 1
    wait_for "Unrecoverable error-- 61"
    at=$(screen_text | grep -nF "Unrecoverable error-- 61" | head -1 | cut -d: -f1)
    line=$(row "$at")
    prefix=${line%%Unrecoverable*}
    expect_colour "$at" "$(( ${#prefix} + 1 ))" 15/4
    wait_for 'PROMPT$'
    at=$(screen_text | grep -nF 'PROMPT$' | head -1 | cut -d: -f1)
    line=$(row "$at")
    prefix=${line%%PROMPT\$*}
    for k in 1 2 3 4 5 6 7; do expect_colour "$at" "$(( ${#prefix} + k ))" d/d; done
    grep -qF "Unrecoverable error-- 61: BONDS.MNY: No space left on device" "$E2E_DIR/stderr" ||
        fail "standard error lacks the report: $(cat "$E2E_DIR/stderr")"

    for sig in SEGV ABRT; do
        start_app "$term"
        wait_for "[ESC] Terminates"
        wait_fmt '#{alternate_on}' 1
        kill "-$sig" "$(app_pid)"
        wait_exit "$(( 128 + $(kill -l "$sig") ))"
        wait_fmt '#{alternate_on}' 0
        expect_eq "cursor shown after SIG$sig" "$(fmt '#{cursor_flag}')" 1
    done
done

# The crash restore is in the terminal's own codes: a vt100 has no
# alternate screen and no cursor modes, so none of xterm's go to it.
start_app vt100
wait_for "[ESC] Terminates"
tm pipe-pane -o "cat >'$E2E_DIR/crash-output'"
kill -SEGV "$(app_pid)"
wait_exit 139
wait_until "the restore to be written" test -s "$E2E_DIR/crash-output"
tm pipe-pane
! grep -qaF $'\e[?' "$E2E_DIR/crash-output" || fail "xterm's modes went to a vt100: $(cat -v "$E2E_DIR/crash-output")"
echo "ok"
