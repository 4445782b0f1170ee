#!/usr/bin/env bash
# Journeys through the loan category at 80x25: the monthly payment on the
# screen, then an annual summary of the schedule sent to the printer file.
source "$(dirname "$0")/lib.sh" "$@"

PANEL1=" The payment you must make each month to repay"

start_app xterm-256color
wait_for "[ESC] Terminates"

# Selection 1: 10.5 %, 50000, 30 years.
tm send-keys Enter
wait_for "$PANEL1"
tm send-keys Enter
wait_for "Loan Interest Rate (%)"
expect_row 25 "Type and enter your input.                      [ESC] then [ENTER] for Main Menu"
type_entry 10.5
wait_for "Amount Borrowed"
type_entry 50000
wait_for "Life of Loan (years)"
type_entry 30
wait_for "Press any key to continue."
expect_eq "payment" "$(text_at 18 29 37)" "Monthly Payment for P & I  = \$ 457.37"
expect_eq "interest" "$(text_at 19 29 30)" "Total Interest Paid ~ \$ 114653"
expect_colour 18 29 15/1
expect_eq "entry" "$(text_at 6 29 27)" "Loan Interest Rate (%) 10.5"
tm send-keys Space
wait_for "$PANEL1"
expect_colour 6 3 1/7

# Selection 8 to the printer: annual summary from January 1992.
tm send-keys Down Down Down Down Down Down Down
wait_colour 20 3 1/7
loan_schedule_to_printer 1
# The report ends with the loan menu drawn again, the schedule highlighted.
wait_for "[F1] HELP"
wait_colour 20 3 1/7
expect_eq "heading" "$(text_at 1 1 6)" " LOANS"

PRINTED="$E2E_DIR/work/PRINTER.TXT"
[[ -s $PRINTED ]] || fail "nothing was printed"
mapfile -t lines < <(sed 's/\r$//' "$PRINTED")
expect_eq "printed lines" "${#lines[@]}" 42
[[ ${lines[0]} =~ ^\ {10}LOAN\ SCHEDULE\ {15}\$PENNYWIT\ {14}[01][0-9]-[0-3][0-9]-[0-9]{4}$ ]] ||
    fail "heading line: '${lines[0]}'"
expect_eq "payment line" "${lines[5]}" "          Monthly Payment for P & I  = \$ 457.37 "
expect_eq "1992" "${lines[11]}" "          1992         5238.19            250.25         49749.68"
expect_eq "1993" "${lines[12]}" "          1993         5210.61            277.83         49471.78"
expect_eq "2021" "${lines[40]}" "          2021          298.58           5177.37             0.00"
expect_eq "page eject" "${lines[41]}" $'\f'
[[ $(grep -c $'\r$' "$PRINTED") == 42 ]] || fail "printer lines do not end in CR LF"

# Esc twice: the main menu, then the end of the program.
tm send-keys Escape
wait_for "[ESC] Terminates"
tm send-keys Escape
wait_exit 0
echo "loan journeys passed"
