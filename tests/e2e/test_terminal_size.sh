#!/usr/bin/env bash
# A terminal smaller than 80x25 gets a short notice, centred, until it is
# made big enough (it is never resized unasked), and Esc there leaves; a
# larger one shows the 80x25 screen with the rest in the border colour.
source "$(dirname "$0")/lib.sh" "$@"

for term in xterm-256color screen; do
    start_app "$term" 70 20
    wait_for "needs a terminal of at least 80x25"
    expect_eq "lines shown on a 70x20 terminal" "$(screen_text | grep -c .)" 3
    expect_row 8 "   pennywit needs a terminal of at least 80x25 (this one is 70x20)."
    expect_row 10 "     It carries on by itself as soon as the window is that large."
    expect_row 12 "                        Esc or Ctrl-C leaves."
    # Keys typed at the unreadable screen are dropped, not acted on later.
    tm send-keys Enter
    sleep 0.2
    tm resize-window -x 80 -y 25
    wait_for "[ESC] Terminates"
    wait_for " LOAN AMORTIZATION"
    expect_colour 7 3 1/7
    expect_row 25 "Select with ↓↑ then press [ENTER]                               [ESC] Terminates"

    # Shrinking again and growing back redraws everything.
    tm resize-window -x 79 -y 25
    wait_for "this one is 79x25"
    tm resize-window -x 80 -y 25
    wait_for "[ESC] Terminates"
    expect_row 22 "   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀"

    # 100x30: the screen at the top left, the margin blank in the border
    # colour (cyan, 3). With back-colour erase (xterm) the margin is erased
    # rather than written, and tmux reports no colour for erased cells, so
    # its colour is read where the terminal has no bce (screen).
    tm resize-window -x 100 -y 30
    wait_fmt '#{window_width}x#{window_height}' 100x30
    wait_for "[ESC] Terminates"
    if [[ $term == screen ]]; then
        wait_colour 30 100 0/3
        expect_colour 1 90 0/3
        expect_colour 12 81 0/3
        expect_colour 25 100 0/3
        expect_colour 30 1 0/3
        expect_colour 30 100 0/3
    fi
    expect_colour 1 42 12/0
    while IFS= read -r line; do
        ((${#line} <= 80)) || fail "text in the margin: '$line'"
    done < <(screen_text | sed 's/ *$//')
    expect_row 25 "Select with ↓↑ then press [ENTER]                               [ESC] Terminates"
    tm send-keys Down
    wait_for " Amount to place in the Annuity."
    expect_colour 9 3 1/7
    tm send-keys Escape
    wait_exit 0
    expect_eq "cursor row" "$(fmt '#{cursor_y}')" 23

    # The usual 80x24 window: the notice, the window left as it is; a narrow
    # one wraps it; Esc leaves as Ctrl-C does.
    start_app "$term" 80 24
    wait_for "(this one is 80x24)."
    wait_for "Esc or Ctrl-C leaves."
    tm resize-window -x 30 -y 12
    wait_for "Esc or Ctrl-C leaves."
    while IFS= read -r line; do
        ((${#line} <= 30)) || fail "a line of the notice is wider than the window: '$line'"
    done < <(screen_text)
    has_text "30x12)." || fail "the size is not in the narrow notice"
    expect_eq "window size" "$(fmt '#{window_width}x#{window_height}')" 30x12
    tm send-keys Escape
    wait_exit 130
done
echo "ok"
