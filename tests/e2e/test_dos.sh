#!/usr/bin/env bash
# The F4 command interpreter in sh, dash and bash: the heading on a screen
# cleared in the current colours; EXIT in any case, exit and Ctrl-D all
# return; the user's own start-up files are read and left as they were; a
# shell that stops itself does not hang the calculator; and a termination
# request ends a running shell, the help viewer or a stalled print job at
# once.
source "$(dirname "$0")/lib.sh" "$@"

HEADING="Type and Enter EXIT to Return to \$PENNYWIT"
MENU=" MONTHLY PAYMENT "

export HOME=$E2E_DIR/home TMPDIR=$E2E_DIR/tmp PS1='pw$ '
mkdir -p "$HOME" "$TMPDIR"
printf 'PW_RC=bashrc\nPS1="pw$ "\n' >"$HOME/.bashrc"
printf 'PW_RC=shrc\n' >"$HOME/.shrc"
cp "$HOME/.bashrc" "$HOME/.bashrc.orig"
cp "$HOME/.shrc" "$HOME/.shrc.orig"

# into_shell: F4 from the loan menu, and the shell's prompt.
into_shell() {
    tm send-keys F4
    wait_for "$HEADING"
    wait_for 'pw$'
}
# back_in_menu: the loan menu is drawn again and answers keys.
back_in_menu() {
    wait_for "[F1] HELP  [F2] INTRV CALC.  [F4] DOS  [ESC] Main Menu"
    wait_colour 6 3 1/7
    kill -0 "$(app_pid)" 2>/dev/null || fail "the program ended"
}
no_startup_file() { [[ -z $(ls -A "$TMPDIR") ]]; }
# children: the pids of the program's child processes, from /proc.
children() {
    local parent f line fields
    parent=$(app_pid)
    if [[ -r /proc/$parent/task/$parent/children ]]; then
        cat /proc/"$parent"/task/*/children 2>/dev/null | tr ' ' '\n' | grep . || true
        return 0
    fi
    for f in /proc/[0-9]*/stat; do
        line=$(cat "$f" 2>/dev/null) || continue
        read -r -a fields <<<"${line##*) }"  # state, ppid, ... after the name
        [[ ${fields[1]:-} == "$parent" ]] && echo "${line%% *}"
    done
    return 0
}

for shell in /bin/sh /bin/dash /bin/bash; do
    export SHELL=$shell
    if [[ $shell == /bin/bash ]]; then unset ENV; else export ENV=$HOME/.shrc; fi
    start_app xterm-256color
    wait_for "[ESC] Terminates"
    tm send-keys Enter
    wait_for "$MENU"

    into_shell
    expect_row 2 "                 $HEADING"
    expect_colour 2 18 14/1
    # The start-up file reaches the shell as a descriptor, never as a name
    # in TMPDIR that another user could swap.
    no_startup_file || fail "$shell: a start-up file in TMPDIR while the shell runs: $(ls -A "$TMPDIR")"
    # The user's own start-up file was read; its children see the user's ENV.
    tm send-keys 'echo "rc=$PW_RC env=${ENV:-none}"' Enter
    if [[ $shell == /bin/bash ]]; then wait_for "rc=bashrc env=none"; else wait_for "rc=shrc env=$ENV"; fi
    tm send-keys EXIT Enter
    back_in_menu
    wait_until "the start-up file to go" no_startup_file

    for leave in Exit eXiT exit C-d; do
        into_shell
        if [[ $leave == C-d ]]; then tm send-keys C-d; else tm send-keys "$leave" Enter; fi
        back_in_menu
    done
    # EXIT passes a status on like exit, and a typo is no way out.
    into_shell
    tm send-keys 'EXITS; echo "still-$?"' Enter
    wait_for "still-127"
    tm send-keys 'EXIT 3' Enter
    back_in_menu

    # A shell that stops itself is ended, and the calculator goes on.
    into_shell
    if [[ $shell == /bin/bash ]]; then tm send-keys suspend Enter; else tm send-keys 'kill -STOP $$' Enter; fi
    back_in_menu
    wait_until "the stopped shell to be gone" test -z "$(children)"
    tm send-keys Down
    wait_colour 8 3 1/7

    # A termination request while the shell runs ends both at once.
    into_shell
    child=$(children)
    [[ -n $child ]] || fail "$shell: no shell running"
    kill -TERM "$(app_pid)"
    E2E_TIMEOUT=5 wait_exit 143
    ! kill -0 "$child" 2>/dev/null || fail "$shell: the shell outlived the calculator"
    wait_fmt '#{alternate_on}' 0
    expect_eq "cursor shown" "$(fmt '#{cursor_flag}')" 1
    no_startup_file || fail "$shell: start-up file left behind: $(ls -A "$TMPDIR")"
done
cmp -s "$HOME/.bashrc" "$HOME/.bashrc.orig" && cmp -s "$HOME/.shrc" "$HOME/.shrc.orig" ||
    fail "a start-up file of the user's was changed"

# A hang-up while the help viewer runs (it lies beside the program).
mkdir -p "$E2E_DIR/bin"
cp "$PENNYWIT" "$TOPICVUE" "$E2E_DIR/bin/"
E2E_PROGRAM=$E2E_DIR/bin/pennywit start_app xterm-256color
wait_for "[ESC] Terminates"
tm send-keys Enter
wait_for "$MENU"
tm send-keys F1
wait_for "( Press any key when ready )"
child=$(children)
[[ -n $child ]] || fail "no help viewer running"
kill -HUP "$(app_pid)"
E2E_TIMEOUT=5 wait_exit 129
! kill -0 "$child" 2>/dev/null || fail "the help viewer outlived the calculator"

# A print command that never reads: the 10-second printer timeout is not
# waited for.
cat >"$E2E_DIR/pennywit-stalled" <<SH
#!/bin/sh
exec "$PENNYWIT" --printer '|sleep 300'
SH
chmod +x "$E2E_DIR/pennywit-stalled"
E2E_PROGRAM=$E2E_DIR/pennywit-stalled start_app xterm-256color
wait_for "[ESC] Terminates"
tm send-keys Enter
wait_for "$MENU"
tm send-keys Up Enter
wait_for "SEND OUTPUT TO:"
tm send-keys p 1
for entry in 10.5 50000 30 1 1992; do
    tm send-keys -l "$entry"
    tm send-keys Enter
done
wait_for "Print all 30 years?"
tm send-keys Enter
wait_for "Do you wish to place your own title on the schedule?"
tm send-keys Enter
wait_until "the print command to start" test -n "$(children)"
child=$(children)
sleep 0.5
kill -TERM "$(app_pid)"
E2E_TIMEOUT=5 wait_exit 143
! kill -0 "$child" 2>/dev/null || fail "the print command outlived the calculator"
echo "ok"
