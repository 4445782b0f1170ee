#!/usr/bin/env bash
# The mouse where the terminal reports it: a click moves a menu's highlight
# or chooses the highlighted item, the wheel moves the highlight, a click
# goes on where any key does. Reporting is on only while the program has
# the terminal, and off with --no-mouse.
source "$(dirname "$0")/lib.sh" "$@"

# click ROW COL, wheel up|down: what the terminal sends, in the encoding
# the program asked for (SGR where the terminal's kmous says so, else the
# original one).
click() {
    if [[ $(fmt '#{mouse_sgr_flag}') == 1 ]]; then
        tm send-keys -l $'\e'"[<0;$2;$1M"
        tm send-keys -l $'\e'"[<0;$2;$1m"
    else
        tm send-keys -l $'\e'"[M $(printf "\\x$(printf %x $((32 + $2)))\\x$(printf %x $((32 + $1)))")"
        tm send-keys -l $'\e'"[M#$(printf "\\x$(printf %x $((32 + $2)))\\x$(printf %x $((32 + $1)))")"
    fi
}
wheel() {
    local b=64
    [[ $1 == up ]] || b=65
    if [[ $(fmt '#{mouse_sgr_flag}') == 1 ]]; then
        tm send-keys -l $'\e'"[<$b;40;10M"
    else
        tm send-keys -l $'\e'"[M$(printf "\\x$(printf %x $((32 + b)))")HJ"
    fi
}
reporting() { wait_fmt '#{mouse_standard_flag}' "$1"; }

for term in xterm-256color screen; do
    start_app "$term"
    wait_for "[ESC] Terminates"
    reporting 1
    [[ $term != xterm-256color ]] || expect_eq "SGR reports" "$(fmt '#{mouse_sgr_flag}')" 1
    # A click on ANNUITIES moves the highlight there, with its list.
    click 9 10
    wait_colour 9 3 1/7
    wait_for " Amount to place in the Annuity."
    expect_colour 7 3 15/1
    # The wheel moves it as Down and Up do.
    wheel down
    wait_colour 11 3 1/7
    wheel up
    wheel up
    wait_colour 7 3 1/7
    # A click on the highlighted item chooses it; in the loan menu a click
    # on POINTS highlights it, a second chooses it.
    click 7 20
    wait_for " MONTHLY PAYMENT "
    click 12 5
    wait_colour 12 3 1/7
    click 12 5
    wait_for "Type and enter your input."
    # Inside a calculation the wheel is no key; a click goes on at the
    # continue prompt, as any key does.
    for entry in 10 50000 30 2; do type_entry "$entry"; done
    wait_for "Press any key to continue."
    wheel down
    sleep 0.2
    has_text "Press any key to continue." || fail "the wheel went on at the continue prompt"
    click 3 3
    wait_for "[F1] HELP  [F2] INTRV CALC.  [F4] DOS  [ESC] Main Menu"
    # Reporting is off while the F4 shell has the terminal, on again after.
    tm send-keys F4
    wait_for "Type and Enter EXIT"
    reporting 0
    tm send-keys -l exit
    tm send-keys Enter
    wait_for "[F1] HELP"
    reporting 1
    tm send-keys Escape
    wait_for "[ESC] Terminates"
    tm send-keys Escape
    wait_exit 0
    reporting 0
done

# --no-mouse: the terminal keeps the mouse.
cat >"$E2E_DIR/pennywit-no-mouse" <<SH
#!/bin/sh
exec "$PENNYWIT" --no-mouse
SH
chmod +x "$E2E_DIR/pennywit-no-mouse"
E2E_PROGRAM=$E2E_DIR/pennywit-no-mouse start_app xterm-256color
wait_for "[ESC] Terminates"
expect_eq "mouse reporting" "$(fmt '#{mouse_standard_flag}')" 0
tm send-keys Escape
wait_exit 0

# Ctrl-Z gives the shell a terminal without mouse reporting; fg brings it
# back.
tm kill-server 2>/dev/null || true
E2E_SERIAL=$((E2E_SERIAL + 1))
E2E_SOCK="$E2E_BASE-$E2E_SERIAL"
tm new-session -d -x 80 -y 25 -c "$E2E_DIR/work" env PS1='outer$ ' TERM=xterm-256color LC_ALL=C.UTF-8 /bin/sh -i
E2E_SOCKET_PATH=$(tm display-message -p '#{socket_path}')
wait_for 'outer$'
tm send-keys -l "\"$PENNYWIT\""
tm send-keys Enter
wait_for "[ESC] Terminates"
reporting 1
tm send-keys C-z
wait_fmt '#{alternate_on}' 0
wait_for 'outer$'
reporting 0
tm send-keys fg Enter
wait_for "[ESC] Terminates"
reporting 1
tm send-keys Escape
wait_fmt '#{alternate_on}' 0
reporting 0
echo "ok"
