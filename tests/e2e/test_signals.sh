#!/usr/bin/env bash
# Every signal that ends the program ends it in an orderly way: it leaves
# the alternate screen, shows the cursor again, gives the terminal its modes
# back and exits with 128 + the signal. SIGPIPE is ignored. Ctrl-C and
# Ctrl-\ are such signals; Ctrl-S does not freeze the screen.
source "$(dirname "$0")/lib.sh" "$@"

# The terminal is as the shell had it: line editing, echo, flow control.
expect_cooked() {
    local modes
    modes=$(stty -a -F "$(fmt '#{pane_tty}')")
    for flag in icanon echo ixon; do
        grep -qE "(^|[ ;])$flag([ ;]|$)" <<<"$modes" || fail "terminal left without $flag after $1: $modes"
    done
}

# ended_by WHAT STATUS: the program has ended in order with STATUS.
ended_by() {
    wait_exit "$2"
    wait_fmt '#{alternate_on}' 0
    expect_eq "cursor shown after $1" "$(fmt '#{cursor_flag}')" 1
    expect_eq "keypad mode after $1" "$(fmt '#{keypad_flag}')" 0
    # The menu does not stay behind on the normal screen.
    ! has_text "Select with" || fail "menu text left on the normal screen after $1"
    expect_cooked "$1"
}

for term in xterm-256color screen; do
    for sig in TERM HUP; do
        start_app "$term"
        wait_for "[ESC] Terminates"
        wait_fmt '#{alternate_on}' 1
        # Once in a category menu, once in the main menu.
        if [[ $sig == TERM ]]; then
            tm send-keys Down Enter
            wait_for "ANNUITY SCHEDULE"
        fi
        kill "-$sig" "$(app_pid)"
        ended_by "SIG$sig" "$(( 128 + $(kill -l "$sig") ))"
    done
done

# The other signals whose default ends a process.
for sig in QUIT INT USR1 USR2 ALRM VTALRM XCPU; do
    start_app xterm-256color
    wait_for "[ESC] Terminates"
    tm send-keys Enter
    wait_for " MONTHLY PAYMENT "
    kill "-$sig" "$(app_pid)"
    ended_by "SIG$sig" "$(( 128 + $(kill -l "$sig") ))"
done

# From the keyboard, in a category menu and in the middle of an entry.
for key in 'C-\' C-c; do
    E2E_JOBS=1 start_app xterm-256color
    wait_for "[ESC] Terminates"
    tm send-keys Enter
    wait_for " MONTHLY PAYMENT "
    tm send-keys Enter
    wait_for "Loan Interest Rate (%)"
    tm send-keys 12 "$key"
    if [[ $key == C-c ]]; then ended_by "$key" 130; else ended_by "$key" 131; fi
done

# SIGPIPE is no reason to stop; Ctrl-S and Ctrl-Q are no keys and freeze
# nothing.
start_app xterm-256color
wait_for "[ESC] Terminates"
kill -PIPE "$(app_pid)"
tm send-keys C-s Down
wait_colour 9 3 1/7
tm send-keys C-q Down
wait_colour 11 3 1/7
kill -0 "$(app_pid)" 2>/dev/null || fail "SIGPIPE ended the program"
tm send-keys Up Up Escape
wait_exit 0
expect_cooked "Esc"
echo "ok"
