#!/usr/bin/env bash
# The terminal's cursor follows the user, for screen readers and magnifiers:
# hidden on the first cell of the highlighted menu item, shown at the entry
# point while a line is typed.
source "$(dirname "$0")/lib.sh" "$@"

# cursor_at COL ROW SHOWN (1-based): where tmux has the cursor.
cursor_at() { wait_fmt '#{cursor_x},#{cursor_y} #{cursor_flag}' "$(($1 - 1)),$(($2 - 1)) $3"; }

for term in xterm-256color screen; do
    start_app "$term"
    wait_for "[ESC] Terminates"
    cursor_at 3 7 0
    tm send-keys Down
    wait_colour 9 3 1/7
    cursor_at 3 9 0
    tm send-keys Up Enter
    wait_for " MONTHLY PAYMENT "
    cursor_at 3 6 0
    tm send-keys Down Down
    wait_colour 10 3 1/7
    cursor_at 3 10 0
    tm send-keys Up Up Enter
    wait_for "Loan Interest Rate (%)"
    tm send-keys -l 10
    wait_for "Loan Interest Rate (%) 10"
    cursor_at $((29 + 23 + 2)) 6 1
    tm send-keys Escape Enter
    wait_for "[ESC] Terminates"
    cursor_at 3 7 0
    tm send-keys Escape
    wait_exit 0
done
echo "ok"
