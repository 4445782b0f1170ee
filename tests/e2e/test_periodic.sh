#!/usr/bin/env bash
# Journeys through the periodic-plan category at 80x25: the interest rate
# search below the two frequency menus, and the schedule sent to the
# printer file.
source "$(dirname "$0")/lib.sh" "$@"

PANEL1=" The total value of all of your periodic"

start_app xterm-256color
wait_for "[ESC] Terminates"

# Selection 4: quarterly deposits of 1000, semiannual compounding, 75000
# in 12 years.
tm send-keys Down Down Down
wait_colour 13 3 1/7
tm send-keys Enter
wait_for "$PANEL1"
tm send-keys Down Down Down
wait_colour 12 3 1/7
tm send-keys Enter
wait_for "How Frequently are New Investments to be made?"
tm send-keys Down Down
wait_colour 9 45 1/7
tm send-keys Enter
wait_for "How is the Interest Compounded?"
expect_eq "deposit name" "$(text_at 7 32 9)" "QUARTERLY"
tm send-keys Down
wait_colour 11 45 1/7
tm send-keys Enter
wait_for "Value of Plan at Maturity"
expect_eq "compounding name" "$(text_at 10 39 12)" "SEMIANNUALLY"
type_entry 75000
wait_for "Amount Invested each Period"
type_entry 1000
wait_for "Life of Plan (years)"
type_entry 12
wait_for "Press any key to continue."
expect_eq "rate" "$(text_at 18 29 42)" "Interest Required to Reach Goal(%) =  6.95"
expect_colour 18 29 15/1
tm send-keys Space
wait_for "The interest rate required on your periodic"

# Selection 5 to the printer: 2000 a year for 20 years at 7.81 % monthly.
tm send-keys Down
wait_colour 14 3 1/7
tm send-keys Enter
wait_for "How Frequently are New Investments to be made?"
tm send-keys Enter
wait_for "How is the Interest Compounded?"
tm send-keys Down Down Down
wait_colour 13 45 1/7
tm send-keys Enter
wait_for "SEND OUTPUT TO:"
tm send-keys P
wait_for "Amount Invested each Period"
type_entry 2000
wait_for "Life of Plan (years)"
type_entry 20
wait_for "Interest Rate (%)"
type_entry 7.81
wait_for "Print all 20 years?"
tm send-keys Enter
wait_for "Do you wish to place your own title on the schedule?"
tm send-keys Enter
wait_for "[F1] HELP"
wait_colour 14 3 1/7

PRINTED="$E2E_DIR/work/PRINTER.TXT"
[[ -s $PRINTED ]] || fail "nothing was printed"
mapfile -t lines < <(sed 's/\r$//' "$PRINTED")
expect_eq "printed lines" "${#lines[@]}" 32
[[ ${lines[0]} =~ ^\ {10}PERIODIC\ INVESTMENT\ PLAN\ {5}\$PENNYWIT\ {13}[01][0-9]-[0-3][0-9]-[0-9]{4}$ ]] ||
    fail "heading line: '${lines[0]}'"
expect_eq "value line" "${lines[2]}" "               Value of Plan at Maturity  = \$ 99988.69 "
expect_eq "deposit line" "${lines[3]}" "               Amount Invested each Period  = \$ 2000 ANNUALLY"
expect_eq "heads" "${lines[9]}" "               END OF YEAR  VALUE OF INVESTMENTS  INTEREST EARNED"
expect_eq "year 1" "${lines[11]}" "                    1               2161.91                161.91"
expect_eq "year 3" "${lines[13]}" "                    3               7024.98                526.13"
expect_eq "page eject" "${lines[31]}" $'\f'

tm send-keys Escape
wait_for "[ESC] Terminates"
tm send-keys Escape
wait_exit 0
echo "periodic plan journeys passed"
