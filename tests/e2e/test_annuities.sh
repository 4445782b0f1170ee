#!/usr/bin/env bash
# Journeys through the annuity category at 80x25: the monthly income on the
# screen, then the payout schedule on the screen and on the printer file.
source "$(dirname "$0")/lib.sh" "$@"

PANEL1=" The total lump sum that you must invest to"

start_app xterm-256color
wait_for "[ESC] Terminates"

# Selection 2: 30000 for 10 years at 8.25 %.
tm send-keys Down Enter
wait_for "$PANEL1"
tm send-keys Down
wait_colour 8 3 1/7
tm send-keys Enter
wait_for "Amount to place in the Annuity"
type_entry 30000
wait_for "Life of the Annuity (years)"
type_entry 10
wait_for "Rate of Interest Earned (%)"
type_entry 8.25
wait_for "Press any key to continue."
expect_eq "income" "$(text_at 18 29 45)" "Income from the Annuity (Monthly)  = \$ 367.96"
expect_colour 18 29 15/1
tm send-keys Space
wait_for " The amount of monthly income that you will"

# Selection 5 on the screen: one page of ten years.
tm send-keys Down Down Down
wait_colour 14 3 1/7
tm send-keys Enter
wait_for "SEND OUTPUT TO:"
tm send-keys s
wait_for "Amount to place in the Annuity"
type_entry 30000
wait_for "Life of the Annuity (years)"
type_entry 10
wait_for "Rate of Interest Earned (%)"
type_entry 8.25
wait_for "Print all 10 years?"
tm send-keys Enter
wait_for "Do you wish to place your own title on the schedule?"
tm send-keys Enter
wait_for "Press any key for more or press <ESC> to exit..."
expect_eq "year 1" "$(row 10)" "                    1              27984.33             2399.91"
expect_eq "year 10" "$(row 19)" "                   10                 -1.23              191.04"
expect_colour 10 20 0/3
tm send-keys Space
wait_for "[F1] HELP"
wait_colour 14 3 1/7

# The same schedule to the printer file.
tm send-keys Enter
wait_for "SEND OUTPUT TO:"
tm send-keys p
wait_for "Amount to place in the Annuity"
type_entry 30000
wait_for "Life of the Annuity (years)"
type_entry 10
wait_for "Rate of Interest Earned (%)"
type_entry 8.25
wait_for "Print all 10 years?"
tm send-keys Enter
wait_for "Do you wish to place your own title on the schedule?"
tm send-keys Enter
wait_for "[F1] HELP"
wait_colour 14 3 1/7
expect_eq "heading" "$(text_at 1 1 10)" " ANNUITIES"

PRINTED="$E2E_DIR/work/PRINTER.TXT"
[[ -s $PRINTED ]] || fail "nothing was printed"
mapfile -t lines < <(sed 's/\r$//' "$PRINTED")
expect_eq "printed lines" "${#lines[@]}" 21
[[ ${lines[0]} =~ ^\ {10}ANNUITY\ SCHEDULE\ {12}\$PENNYWIT\ {14}[01][0-9]-[0-3][0-9]-[0-9]{4}$ ]] ||
    fail "heading line: '${lines[0]}'"
expect_eq "income line" "${lines[3]}" "               Income from the Annuity (Monthly)  = \$ 367.96 "
expect_eq "year 9" "${lines[18]}" "                    9               4223.24              524.50"
expect_eq "page eject" "${lines[20]}" $'\f'

tm send-keys Escape
wait_for "[ESC] Terminates"
tm send-keys Escape
wait_exit 0
echo "annuity journeys passed"
