#!/usr/bin/env bash
# Printing through a command: one that ends before reading the whole job
# (exit status 0 or not) reaches the printer-error screen; after a key the
# retry runs on the cleared cyan screen, not under the red one. The text
# printer file is UTF-8, an own title's letters as typed. A stalled command
# does not keep the screen from following a resize.
source "$(dirname "$0")/lib.sh" "$@"

# start_printing PRINTER: pennywit with that --printer, an annual summary
# of the loan schedule sent to it.
start_printing() {
    cat >"$E2E_DIR/pennywit-printer" <<SH
#!/bin/sh
exec "$PENNYWIT" --printer '$1'
SH
    chmod +x "$E2E_DIR/pennywit-printer"
    E2E_PROGRAM=$E2E_DIR/pennywit-printer start_app xterm-256color
    wait_for "[ESC] Terminates"
    tm send-keys Enter
    wait_for " MONTHLY PAYMENT "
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
    if [[ -n ${2:-} ]]; then
        type_entry y
        wait_for "Type and Enter the title:"
        type_entry "$2"
    else
        tm send-keys Enter
    fi
}

# The printer file, with an own title of letters beyond ASCII.
start_printing "$E2E_DIR/work/PRINTER.TXT" "Café ½% plan"
wait_for " MONTHLY PAYMENT "
[[ -s $E2E_DIR/work/PRINTER.TXT ]] || fail "nothing printed"
[[ $(file -b "$E2E_DIR/work/PRINTER.TXT") == *UTF-8* ]] ||
    fail "the printer file is not UTF-8: $(file -b "$E2E_DIR/work/PRINTER.TXT")"
grep -q "Café ½% plan" "$E2E_DIR/work/PRINTER.TXT" || fail "the title is not in the printer file as typed"
tm send-keys Escape
wait_for "[ESC] Terminates"
tm send-keys Escape
wait_exit 0

# A command that takes 200 bytes and exits 0 has lost the rest.
start_printing '|head -c 200 >/dev/null'
wait_for "PRINTER ERROR"
expect_colour 12 33 15/4
tm send-keys Escape Enter
wait_for "[ESC] Terminates"
tm send-keys Escape
wait_exit 0

# The first attempt fails; the retry stalls in a command that never reads.
start_printing "|if [ -e '$E2E_DIR/retry' ]; then exec sleep 300; fi; exit 1"
wait_for "PRINTER ERROR"
touch "$E2E_DIR/retry"
tm send-keys Space
no_error_screen() { ! has_text "PRINTER ERROR"; }
wait_until "the red screen to go" no_error_screen
expect_eq "screen during the retry" "$(screen_text | tr -d ' \n')" ""
expect_eq "alternate screen" "$(fmt '#{alternate_on}')" 1
kill -0 "$(app_pid)" 2>/dev/null || fail "the program ended"
kill -TERM "$(app_pid)"
E2E_TIMEOUT=5 wait_exit 143

# While a command takes nothing (for up to 10 seconds), a resize is
# followed at once and Ctrl-L draws the screen again.
start_printing "|exec sleep 300"
sleep 0.3
tm resize-window -x 70 -y 20
E2E_TIMEOUT=4 wait_for "needs a terminal of at least 80x25"
tm resize-window -x 80 -y 25
E2E_TIMEOUT=4 wait_for "Do you wish to place your own title on the schedule?"
tm send-keys C-l
sleep 0.2
has_text "Do you wish to place your own title on the schedule?" || fail "Ctrl-L left the screen empty"
kill -0 "$(app_pid)" 2>/dev/null || fail "the program ended"
kill -TERM "$(app_pid)"
E2E_TIMEOUT=5 wait_exit 143
echo "ok"
