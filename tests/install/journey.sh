# The installed calculator started from a directory of its own: the main
# menu, the loan menu, F1 showing the viewer's L1 page, back, and the end.
#   help_journey PROGRAM
help_journey() {
    E2E_PROGRAM=$1
    start_app xterm-256color
    wait_for "[ESC] Terminates"
    tm send-keys Enter
    wait_for " The payment you must make each month to repay"
    tm send-keys F1
    wait_for "LOAN AMORTIZATION - Required Monthly Loan Payment"
    wait_for "( Press any key when ready )"
    tm send-keys Space
    wait_for "[F1] HELP  [F2] INTRV CALC.  [F4] DOS  [ESC] Main Menu"
    wait_for " The payment you must make each month to repay"
    tm send-keys Escape
    wait_for "[ESC] Terminates"
    tm send-keys Escape
    wait_exit 0
    unset E2E_PROGRAM
}
