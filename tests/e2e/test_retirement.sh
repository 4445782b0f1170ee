#!/usr/bin/env bash
# Journeys through the retirement category at 80x25: the required lump sum
# on the screen, then the withdrawal schedule on the screen and on the
# printer file.
source "$(dirname "$0")/lib.sh" "$@"

PANEL1=" The lump sum that you must invest to enable you"

start_app xterm-256color
wait_for "[ESC] Terminates"

# Selection 1: 7 %, 20000 in the base year, 5 % inflation, 20 years.
tm send-keys Down Down Down Down Down Down
wait_colour 19 3 1/7
tm send-keys Enter
wait_for "$PANEL1"
tm send-keys Enter
wait_for "Annual Interest Earned (%)"
type_entry 7
wait_for "Amount to Withdraw in Base Year"
type_entry 20000
wait_for "Inflation Rate Expected (%)"
type_entry 5
wait_for "Number of Years in Your Plan"
type_entry 20
wait_for "Press any key to continue."
expect_eq "lump sum" "$(text_at 18 29 40)" " Required Lump Sum Investment = \$ 330000"
expect_colour 18 30 15/1
tm send-keys Space
wait_for "$PANEL1"

tm send-keys Down Down Down
wait_colour 12 3 1/7
retirement_schedule s
wait_for "Press any key to see rest of schedule"
# The screen's report name has one blank more than the printer's.
[[ $(row 1) =~ ^\ {7}RETIREMENT\ PLANNING\ {13}\$PENNYWIT\ {14}[01][0-9]-[0-3][0-9]-[0-9]{4}$ ]] ||
    fail "screen heading: '$(row 1)'"
expect_eq "year 1" "$(row 13)" "          1      20386.       8645.10        403095.56       23481.29"
expect_colour 13 11 0/3
tm send-keys Space
wait_for "Press any key to continue."
expect_eq "year 22" "$(row 12)" "         22      56794.      55193.05          -915.56           0.00"
tm send-keys Space
wait_for "[F1] HELP"
wait_colour 12 3 1/7

retirement_schedule p
wait_for "[F1] HELP"
wait_colour 12 3 1/7
expect_eq "heading" "$(text_at 1 1 11)" " RETIREMENT"

PRINTED="$E2E_DIR/work/PRINTER.TXT"
[[ -s $PRINTED ]] || fail "nothing was printed"
mapfile -t lines < <(sed 's/\r$//' "$PRINTED")
expect_eq "printed lines" "${#lines[@]}" 36
[[ ${lines[0]} =~ ^\ {7}RETIREMENT\ PLANNING\ {12}\$PENNYWIT\ {14}[01][0-9]-[0-3][0-9]-[0-9]{4}$ ]] ||
    fail "heading line: '${lines[0]}'"
expect_eq "withdrawal" "${lines[4]}" "       Amount to Withdraw in Base Year = \$ 20385.74 "
expect_eq "year 22" "${lines[34]}" "         22      56794.      55193.05          -915.56           0.00"
expect_eq "page eject" "${lines[35]}" $'\f'

tm send-keys Escape
wait_for "[ESC] Terminates"
tm send-keys Escape
wait_exit 0
echo "retirement journeys passed"
