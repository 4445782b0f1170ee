#!/usr/bin/env bash
# SIGTERM and SIGHUP end the program in an orderly way: it leaves the
# alternate screen, shows the cursor again and exits with 128 + the signal.
source "$(dirname "$0")/lib.sh" "$@"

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
        wait_exit "$(( 128 + $(kill -l "$sig") ))"
        wait_fmt '#{alternate_on}' 0
        expect_eq "cursor shown after SIG$sig" "$(fmt '#{cursor_flag}')" 1
        # The menu does not stay behind on the normal screen.
        ! has_text "Select with" || fail "menu text left on the normal screen after SIG$sig"
    done
done
echo "ok"
