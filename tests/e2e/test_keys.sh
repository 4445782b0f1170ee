#!/usr/bin/env bash
# Keys as a real terminal sends them: an Alt chord or a sequence the
# terminal database does not know is not Esc; the numeric keypad (sent in
# application mode) moves the bar with 8 and 2 and types digits in an entry.
# A sequence with huge numbers is dropped; a pasted line stays in its field.
source "$(dirname "$0")/lib.sh" "$@"

for term in xterm-256color screen; do
    start_app "$term"
    wait_for "[ESC] Terminates"
    tm send-keys M-x
    tm send-keys -l $'\e[99~'
    tm send-keys KP2
    wait_colour 9 3 1/7
    kill -0 "$(app_pid)" 2>/dev/null || fail "an Alt chord ended the program"
    tm send-keys KP8 Enter
    wait_for " MONTHLY PAYMENT "
    tm send-keys M-a Enter
    wait_for "Loan Interest Rate (%)"
    tm send-keys 1 KP0 KP. KP5 Enter
    wait_for "Loan Interest Rate (%) 10.5"
    has_text "LOANS" || fail "an Alt chord left the loan category"
    tm send-keys Escape Enter
    wait_for "[ESC] Terminates"
    tm send-keys Escape
    wait_exit 0
done

start_app xterm-256color
wait_for "[ESC] Terminates"
tm send-keys -l $'\e[1;333333333333~\e[?1;2A\e[1;2;5B'
tm send-keys Down
wait_colour 9 3 1/7
tm send-keys Up Enter
wait_for " MONTHLY PAYMENT "
tm send-keys Enter
wait_for "Loan Interest Rate (%)"
tm send-keys -l "10.5$(printf '5%.0s' {1..1700})"
# 26 characters fit between column 52 and the border at column 78.
KEPT="10.5$(printf '5%.0s' {1..22})"
wait_for "Loan Interest Rate (%) $KEPT"
expect_row 6 " │ MONTHLY PAYMENT      │█ │Loan Interest Rate (%) $KEPT│█"
expect_eq "row 7 border" "$(text_at 7 78 2)" "│█"
expect_eq "heading" "$(text_at 1 1 6)" " LOANS"
expect_colour 6 78 15/1
tm send-keys Escape Enter
wait_for "[ESC] Terminates"
tm send-keys Escape
wait_exit 0
echo "ok"
