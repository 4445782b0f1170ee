#!/usr/bin/env bash
# Journey through the menus at 80x25 under two terminal types: the main
# menu, a category and back, and the closing screen that Esc leaves.
source "$(dirname "$0")/lib.sh" "$@"

for term in xterm-256color screen; do
    start_app "$term"
    wait_for "[ESC] Terminates"
    wait_fmt '#{alternate_on}' 1
    expect_row 1 "\$PENNYWIT Version 3.0   Financial Analysis$(printf '%38s' '')"
    expect_row 25 "Select with ↓↑ then press [ENTER]                               [ESC] Terminates"
    expect_row 22 "   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ "
    expect_colour 1 42 12/0
    expect_colour 7 3 1/7
    expect_colour 9 3 15/1
    expect_colour 6 30 14/1
    expect_colour 4 2 15/5
    expect_colour 25 1 12/0

    # The bar moves and the right box follows it.
    tm send-keys Down
    wait_for " Amount to place in the Annuity."
    wait_colour 9 3 1/7
    expect_colour 7 3 15/1
    tm send-keys Up Up
    wait_for " Schedule of Withdrawals & Remaining Balance."
    wait_colour 19 3 1/7

    # Into the retirement menu and back by Esc: loans highlighted again.
    # Screens are written top to bottom: once row 25 is there, all is.
    tm send-keys Enter
    wait_for "[F1] HELP  [F2] INTRVL CALC.  [F4] DOS  [ESC] Main Menu"
    wait_for "WITHDRAWAL SCHEDULE"
    expect_eq "heading" "$(text_at 1 1 11)" " RETIREMENT"
    expect_colour 1 2 15/3
    expect_colour 1 25 4/3
    expect_colour 6 3 1/7
    expect_row 25 "            [F1] HELP  [F2] INTRVL CALC.  [F4] DOS  [ESC] Main Menu             "
    tm send-keys Down
    wait_colour 8 3 1/7
    tm send-keys Escape
    wait_for "[ESC] Terminates"
    wait_for " Required Monthly Loan Payment."
    expect_colour 7 3 1/7
    expect_colour 19 3 15/1

    # A frequency menu: periodic investments, deposit then compounding.
    tm send-keys Down Down Down
    wait_colour 13 3 1/7
    tm send-keys Enter
    wait_for "GROWTH SCHEDULE"
    tm send-keys Enter
    wait_for "How Frequently are New Investments to be made?"
    tm send-keys Down Down Down Enter
    wait_for "How is the Interest Compounded?"
    expect_eq "deposit name" "$(text_at 7 32 7)" "MONTHLY"
    tm send-keys Down
    wait_colour 11 45 1/7
    tm send-keys Escape
    wait_for "[ESC] Terminates"
    wait_colour 7 3 1/7

    # Esc in the main menu: the closing screen stays on the normal screen.
    tm send-keys Escape
    wait_exit 0
    expect_eq "alternate screen" "$(fmt '#{alternate_on}')" 0
    expect_eq "cursor row" "$(fmt '#{cursor_y}')" 23
    expect_eq "cursor column" "$(fmt '#{cursor_x}')" 0
    expect_eq "cursor shown" "$(fmt '#{cursor_flag}')" 1
    expect_eq "row 11" "$(text_at 11 36 9)" "\$PENNYWIT"
    expect_eq "row 12" "$(text_at 12 35 11)" "Version 3.0"
    expect_colour 11 36 10/0
    expect_colour 12 45 10/0
    expect_eq "other rows" "$(screen_text | grep -c .)" 2
done
echo "ok"
