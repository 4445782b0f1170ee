#!/usr/bin/env bash
# Journeys through the fixed-investment category at 80x25: the value at
# maturity below the compounding menu, the growth schedule sent to the
# printer file, and the comparison of tax alternatives.
source "$(dirname "$0")/lib.sh" "$@"

PANEL1=" The value of your investment after it has earned"

start_app xterm-256color
wait_for "[ESC] Terminates"

# Selection 1, daily: 10000 for 5 years at 7.35 %.
tm send-keys Down Down
wait_colour 11 3 1/7
tm send-keys Enter
wait_for "$PANEL1"
tm send-keys Enter
wait_for "How is the Interest Compounded?"
tm send-keys Down Down Down Down
wait_colour 11 45 1/7
tm send-keys Enter
wait_for "Amount of Initial Investment"
expect_row 25 "Type and enter your input.                      [ESC] then [ENTER] for Main Menu"
type_entry 10000
wait_for "Years to Maturity"
type_entry 5
wait_for "Interest Rate (%)"
type_entry 7.35
wait_for "Press any key to continue."
expect_eq "value" "$(text_at 18 29 45)" "Value of Investment at Maturity  = \$ 14440.65"
expect_colour 18 29 15/1
expect_eq "menu kept" "$(text_at 6 37 32)" " How is the Interest Compounded?"
tm send-keys Space
wait_for "$PANEL1"

# Selection 5 to the printer: 25000 for 6 years at 12.25 % a year.
tm send-keys Down Down Down Down
wait_colour 14 3 1/7
tm send-keys Enter
wait_for "How is the Interest Compounded?"
tm send-keys Enter
wait_for "SEND OUTPUT TO:"
expect_eq "compounding name" "$(text_at 7 39 8)" "ANNUALLY"
tm send-keys p
wait_for "Amount of Initial Investment"
type_entry 25000
wait_for "Years to Maturity"
type_entry 6
wait_for "Interest Rate (%)"
type_entry 12.25
wait_for "Print all 6 years?"
tm send-keys Enter
wait_for "Do you wish to place your own title on the schedule?"
tm send-keys Enter
wait_for "[F1] HELP"
wait_colour 14 3 1/7

PRINTED="$E2E_DIR/work/PRINTER.TXT"
[[ -s $PRINTED ]] || fail "nothing was printed"
mapfile -t lines < <(sed 's/\r$//' "$PRINTED")
expect_eq "printed lines" "${#lines[@]}" 18
[[ ${lines[0]} =~ ^\ {10}FIXED\ INVESTMENT\ GROWTH\ {7}\$PENNYWIT\ {12}[01][0-9]-[0-3][0-9]-[0-9]{4}$ ]] ||
    fail "heading line: '${lines[0]}'"
expect_eq "value line" "${lines[2]}" "               Value of Investment at Maturity  = \$ 50010.14 "
expect_eq "year 1" "${lines[11]}" "                    1            28062.50               3062.50"
expect_eq "year 6" "${lines[16]}" "                    6            50010.11               5457.67"
expect_eq "page eject" "${lines[17]}" $'\f'

# Selection 6: all three alternatives.
tm send-keys Down
wait_colour 16 3 1/7
tm send-keys Enter
wait_for "COMPARISON OF TAX ALTERNATIVES"
tm send-keys t d f
wait_colour 5 59 15/3
tm send-keys Enter
wait_for "Fully Taxed Investment"
tm send-keys d
wait_for "Rate of Interest Earned (%)"
type_entry 9
wait_for "Tax Deferred Investment"
tm send-keys q
wait_for "Compounded Quarterly"
type_entry 8.25
wait_for "Tax Free Investment"
tm send-keys s
wait_for "Compounded Semiannually"
type_entry 6.5
wait_for "Amount of Initial Investment"
type_entry 10000
wait_for "Years to Maturity"
type_entry 5
wait_for "Your Income Tax Bracket (%)"
type_entry 28
wait_for "VALUE AT MATURITY:"
wait_for "Press any key to continue."
expect_row 16 "  \$ 13881.7                 \$ 13630.7                 \$ 13768.94"
expect_row 18 "  Fully Taxed               Tax Deferred              Tax Free"
tm send-keys Space
wait_for "A Comparison, at maturity, of fully taxed, tax"

tm send-keys Escape
wait_for "[ESC] Terminates"
tm send-keys Escape
wait_exit 0
echo "fixed investment journeys passed"
