#!/usr/bin/env bash
# Everyday handling in a real terminal: the editing keys of a shell's line
# in an entry, a serial number longer than its field, the cursor on the
# prompt of a key wait, and after a run that printed, the line below the
# closing screen that says where the reports went.
source "$(dirname "$0")/lib.sh" "$@"

MENU_KEYS="[F1] HELP  [F2] INTRV CALC.  [F4] DOS  [ESC] Main Menu"
cursor_at() { wait_fmt '#{cursor_x},#{cursor_y} #{cursor_flag}' "$(($1 - 1)),$(($2 - 1)) $3"; }

for term in xterm-256color screen; do
    start_app "$term"
    wait_for "[ESC] Terminates"
    tm send-keys Enter Enter
    wait_for "Loan Interest Rate (%)"
    # 0.5, then 1 in front of it; 999 taken back with Ctrl-U; 3x0 with the
    # x deleted under the cursor.
    tm send-keys -l 0.5
    tm send-keys Home
    tm send-keys -l 1
    wait_for "Loan Interest Rate (%) 10.5"
    # The cursor behind the 1, before the 0.
    cursor_at $((29 + 23 + 1)) 6 1
    tm send-keys End Enter
    wait_for "Amount Borrowed"
    tm send-keys -l 999
    tm send-keys C-u
    tm send-keys -l 50000
    tm send-keys Enter
    wait_for "Life of Loan (years)"
    tm send-keys -l 3x0
    tm send-keys Left Left DC
    wait_for "Life of Loan (years) 30 "
    tm send-keys Enter
    wait_for "Monthly Payment for P & I  = $ 457.37"
    # The continue prompt: the cursor on its first cell, hidden.
    wait_for "Press any key to continue."
    cursor_at 1 25 0
    tm send-keys Space
    wait_for "$MENU_KEYS"
    tm send-keys Escape
    wait_for "[ESC] Terminates"
    # Savings bonds: a serial of 16 scrolls in its field of 14 and is kept.
    for _ in 1 2 3 4; do tm send-keys Down; done
    wait_colour 15 3 1/7
    tm send-keys Enter
    wait_for " CREATE A NEW FILE "
    tm send-keys Enter
    wait_for "File Name (8 characters, NO extension)?"
    type_entry bonds1
    wait_for "(Type & Enter 'STOP' if Finished)?"
    tm send-keys -l H528388959EE-X98
    wait_for "Finished)? 28388959EE-X98"
    expect_eq "border beside the field" "$(text_at 8 78 1)" "│"
    cursor_at 77 8 1
    tm send-keys Enter
    wait_for "Denomination (Face Value) of Bond"
    expect_eq "the field from its beginning" "$(text_at 8 64 14)" "H528388959EE-X"
    for entry in 100 3 1986 STOP; do type_entry "$entry"; done
    wait_for "is now in this directory."
    expect_eq "the bond file" "$(cat "$E2E_DIR"/work/BONDS*.MNY | tr -d '\r')" '"H528388959EE-X98",100,3,1986'
    rm -f "$E2E_DIR"/work/BONDS*.MNY
    tm send-keys Space
    tm send-keys Escape
    wait_for "[ESC] Terminates"
    # Nothing printed: the closing screen alone, the cursor on row 24.
    tm send-keys Escape
    wait_exit 0
    expect_eq "cursor row" "$(fmt '#{cursor_y}')" 23
    expect_row 24 ""
done

# Two reports to the default printer file: the line says so on row 24, the
# cursor below it where the shell's prompt will come.
start_app xterm-256color
to_loan_schedule
loan_schedule_to_printer 1
wait_for "$MENU_KEYS"
wait_colour 20 3 1/7
loan_schedule_to_printer 1
wait_for "$MENU_KEYS"
wait_colour 20 3 1/7
tm send-keys Escape
wait_for "[ESC] Terminates"
tm send-keys Escape
wait_exit 0
expect_row 11 "                                   \$PENNYWIT"
expect_row 24 "2 reports printed to PRINTER.TXT"
expect_eq "cursor row" "$(fmt '#{cursor_y}')" 24
expect_eq "cursor column" "$(fmt '#{cursor_x}')" 0
[[ -s $E2E_DIR/work/PRINTER.TXT ]] || fail "nothing in PRINTER.TXT"
echo "ok"
