#!/usr/bin/env bash
# The reports as data, as a user gets them: pennywit --printer plan.xlsx,
# a loan schedule and a retirement schedule printed, and the workbook holds
# two sheets with their inputs, their tables as numbers and a chart each;
# --printer plan.csv gives the same tables as plan.csv and plan-2.csv. Both
# are read back (tests/screen/check_documents.py) against a text printer's
# file of the same two reports.
source "$(dirname "$0")/lib.sh" "$@"
PYTHON=/usr/bin/python3
[[ -x $PYTHON ]] || PYTHON=python3
"$PYTHON" -c 'import openpyxl' 2>/dev/null ||
    { echo "python3-openpyxl is needed" >&2; exit 2; }
CHECK=$(dirname "$0")/../screen/check_documents.py

WORK=$E2E_DIR/work
mkdir -p "$WORK" "$E2E_DIR/bin"

# Both reports to the printer, from the main menu and back to it, then out.
print_both() {
    start_app xterm-256color
    to_loan_schedule
    loan_schedule_to_printer 1
    wait_for "[F1] HELP"
    wait_colour 20 3 1/7
    tm send-keys Escape
    wait_for "[ESC] Terminates"
    tm send-keys Down Down Down Down Down Down
    wait_colour 19 3 1/7
    tm send-keys Enter
    wait_for " The lump sum that you must invest to enable you"
    tm send-keys Down Down Down
    wait_colour 12 3 1/7
    retirement_schedule p
    wait_for "[F1] HELP"
    wait_colour 12 3 1/7
    tm send-keys Escape
    wait_for "[ESC] Terminates"
    tm send-keys Escape
    wait_exit 0
}

# The text printer's file of the two, cut into one file per report.
with_options to-text --printer "$WORK/both.txt"
print_both
awk -v dir="$WORK" 'BEGIN { n = 1; RS = "\r\n"; ORS = "\r\n" }
    { print > (dir "/report" n ".txt") } /^\f$/ { n++ }' "$WORK/both.txt"

with_options to-xlsx --printer "$WORK/plan.xlsx"
print_both
"$PYTHON" "$CHECK" xlsx "$WORK/plan.xlsx" "$WORK/report1.txt:2" "$WORK/report2.txt:1" >"$E2E_DIR/check" 2>&1 ||
    fail "the workbook: $(cat "$E2E_DIR/check")"
grep -q "^LOAN SCHEDULE: 30 rows, 2 charts$" "$E2E_DIR/check" || fail "loan sheet: $(cat "$E2E_DIR/check")"
grep -q "^RETIREMENT PLANNING: 22 rows, 1 charts$" "$E2E_DIR/check" || fail "retirement sheet: $(cat "$E2E_DIR/check")"

with_options to-csv --printer "$WORK/plan.csv"
print_both
"$PYTHON" "$CHECK" csv "$WORK/plan.csv" "$WORK/report1.txt" "$WORK/report2.txt" >"$E2E_DIR/check" 2>&1 ||
    fail "the CSV files: $(cat "$E2E_DIR/check")"
[[ ! -e $WORK/plan-3.csv ]] || fail "a third CSV file"
ls -A "$WORK" | grep -q '^\.' && fail "a temporary file was left: $(ls -A "$WORK")"
echo "ok"
