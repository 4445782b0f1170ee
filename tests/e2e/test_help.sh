#!/usr/bin/env bash
# Journey through the help viewer and the command interpreter in a real
# terminal: F1 on INTEREST RATE shows the L3 page; F4 runs a shell and the
# terminal comes back intact; a viewer is never taken from the current
# directory.
source "$(dirname "$0")/lib.sh" "$@"

# The viewer is found beside the running program, so both go into one
# directory; the program runs from another one.
mkdir -p "$E2E_DIR/bin"
cp "$PENNYWIT" "$E2E_DIR/bin/pennywit"
cp "$TOPICVUE" "$E2E_DIR/bin/TOPICVUE"
PENNYWIT="$E2E_DIR/bin/pennywit"

export SHELL=/bin/sh PS1='pw$ '
unset ENV

start_app xterm-256color
wait_for "[ESC] Terminates"

# Decoys in the program's current directory: running either is a failure.
CWD=$(fmt '#{pane_current_path}')
[[ -d $CWD && $CWD != "$E2E_DIR/bin" ]] || fail "current directory: '$CWD'"
for decoy in TOPICVUE TOPICVUE.EXE; do
    printf '#!/bin/sh\ntouch "%s/decoy-ran"\n' "$E2E_DIR" >"$CWD/$decoy"
    chmod +x "$CWD/$decoy"
done

# Loan menu, INTEREST RATE, F1: the L3 page.
tm send-keys Enter
wait_for " MONTHLY PAYMENT "
tm send-keys Down Down
wait_colour 10 3 1/7
tm send-keys F1
wait_for "LOAN AMORTIZATION - Highest Interest Rate Affordable"
expect_row 1 "    LOAN AMORTIZATION - Highest Interest Rate Affordable"
wait_for "Highest Affordable Interest Rate (%) = 14.19"
wait_for "( Press any key when ready )"
has_text "Amount Borrowed" || fail "the L3 table is missing"
[[ ! -e $E2E_DIR/decoy-ran ]] || fail "a viewer from the current directory was run"

# Any key ends the viewer; the loan menu is drawn again, highlight kept.
tm send-keys Space
wait_for "[F1] HELP  [F2] INTRV CALC.  [F4] DOS  [ESC] Main Menu"
wait_for " The maximum interest rate that you can afford."
wait_colour 10 3 1/7
expect_colour 1 2 15/3
expect_eq "alternate screen" "$(fmt '#{alternate_on}')" 1
# The arrow keys still arrive as keys (keypad mode back on).
tm send-keys Down
wait_colour 12 3 1/7

# F4: the heading, then the shell below it.
tm send-keys F4
wait_for "Type and Enter EXIT to Return to \$PENNYWIT"
expect_row 2 "                 Type and Enter EXIT to Return to \$PENNYWIT"
wait_for "pw\$"
# Ctrl-C goes to the shell, not to the calculator waiting for it; and
# whatever the shell does to the terminal modes is undone afterwards.
tm send-keys C-c
tm send-keys "stty -echo -icanon; printf 'done-%s\\n' \$((6*7))" Enter
wait_for "done-42"
tm send-keys "exit" Enter
wait_for "[F1] HELP  [F2] INTRV CALC.  [F4] DOS  [ESC] Main Menu"
wait_for " lender charges points (prepaid finance charge)."
wait_colour 12 3 1/7
expect_colour 1 2 15/3
expect_colour 6 3 15/1
kill -0 "$(app_pid)" 2>/dev/null || fail "the program ended"
expect_eq "alternate screen" "$(fmt '#{alternate_on}')" 1
# Typed letters are not echoed onto the menu; arrows still work.
tm send-keys z q
tm send-keys Up
wait_colour 10 3 1/7
has_text "zq" && fail "typed keys were echoed"

# Without the viewer beside the program: the help-missing screen, though
# the current directory holds a TOPICVUE; then the menu on selection 1.
rm "$E2E_DIR/bin/TOPICVUE"
tm send-keys F1
wait_for "TOPICVUE.EXE is missing."
expect_eq "row 11" "$(row 11 | cut -c30-)" "TOPICVUE.EXE is missing."
expect_eq "row 12" "$(row 12 | cut -c22-)" "It must be in the current directory."
expect_colour 11 30 15/4
# And where it was looked for: beside the program, and in its libexec folder.
expect_eq "row 14" "$(row 14 | sed 's/^ *//')" "Looked for beside the program and in its libexec folder:"
bin=$(realpath "$E2E_DIR/bin")
expect_eq "row 15" "$(row 15 | sed 's/^ *//')" "$bin/TOPICVUE"
expect_eq "row 16" "$(row 16 | sed 's/^ *//')" "$(dirname "$bin")/libexec/pennywit/TOPICVUE"
wait_colour 6 3 1/7
wait_for " The payment you must make each month to repay"
[[ ! -e $E2E_DIR/decoy-ran ]] || fail "a viewer from the current directory was run"

tm send-keys Escape
wait_for "[ESC] Terminates"
tm send-keys Escape
wait_exit 0

# The viewer on its own draws with the terminal's capabilities: colours
# where it has them, else bold and reverse video (vt100); and it refuses a
# terminal it cannot use with one line and status 1.
viewer() {
    printf '#!/bin/sh\nexec "%s" %s\n' "$TOPICVUE" "$1" >"$E2E_DIR/viewer"
    chmod +x "$E2E_DIR/viewer"
}
viewer U9
for term in xterm-256color screen vt100; do
    E2E_PROGRAM=$E2E_DIR/viewer E2E_STDERR=1 start_app "$term"
    wait_for "PLEASE USE \$PENNYWIT TO OBTAIN HELP"
    expect_eq "notice ($term)" "$(text_at 12 21 36)" " PLEASE USE \$PENNYWIT TO OBTAIN HELP"
    expect_eq "key prompt ($term)" "$(row 14)" "    ( Press any key when ready )"
    case $term in
        vt100)
            notice=$(tm capture-pane -p -e | sed -n 12p)
            [[ $notice == *$'\e[1;7m'* || $notice == *$'\e[7m'* ]] || fail "the notice is not in reverse video: $notice"
            [[ $notice != *'[4'[0-7]m* && $notice != *'[3'[0-7]m* ]] || fail "colours sent to a vt100: $notice"
            ;;
        *) expect_colour 12 22 15/4; expect_colour 14 5 7/0 ;;
    esac
    tm send-keys x
    wait_exit 0
done
# A page of 24 lines fills the screen down to its key prompt on row 25,
# nothing scrolled.
viewer F6
E2E_PROGRAM=$E2E_DIR/viewer start_app xterm-256color
wait_for "( Press any key when ready )"
expect_row 1 "    FIXED INVESTMENT GROWTH - Comparison of Tax Alternatives"
expect_row 25 "    ( Press any key when ready )"
tm send-keys x
wait_for "FIXED INVESTMENT GROWTH - Comparison of Tax Alternatives"
tm send-keys x
wait_exit 0

# A topic whose last page ends with the page-end leaves a cleared screen.
viewer L7
E2E_PROGRAM=$E2E_DIR/viewer start_app xterm-256color
wait_for "( Press any key when ready )"
tm send-keys x
wait_exit 0
! has_text "Balloon Payment Amount" || fail "the last page stayed on the screen after its page-end"

# Run by hand, the viewer ends on a fresh line: the shell's prompt comes
# below its key prompt, not behind it.
viewer L1
E2E_PROGRAM=$E2E_DIR/viewer E2E_PROMPT='pw$ ' start_app xterm-256color
wait_for "( Press any key when ready )"
tm send-keys x
wait_exit 0
wait_for 'pw$'
has_text "ready )pw" && fail "the shell's prompt follows the key prompt: $(screen_text | grep -F 'pw$')"
screen_text | grep -qx 'pw\$ *' || fail "the shell's prompt is not on a line of its own"
refused() {
    wait_exit 1
    local err
    err=$(cat "$E2E_DIR/stderr")
    [[ $(wc -l <<<"$err") == 1 && $err == *"$1"* ]] || fail "the viewer said: $err"
    ! has_text "LOAN AMORTIZATION" || fail "the viewer drew on a terminal it refused"
}
E2E_PROGRAM=$E2E_DIR/viewer E2E_STDERR=1 start_app dumb
refused "TOPICVUE needs a terminal with cursor addressing (TERM=dumb has none)"
E2E_PROGRAM=$E2E_DIR/viewer E2E_STDERR=1 start_app pennywit-no-such-terminal
refused "TOPICVUE does not know the terminal type 'pennywit-no-such-terminal' (TERM)"
E2E_PROGRAM=$E2E_DIR/viewer E2E_STDERR=1 start_app xterm-256color 79 25
refused "TOPICVUE needs a terminal of at least 80x25 (this one is 79x25)"
viewer "L1 >'$E2E_DIR/out'"
E2E_PROGRAM=$E2E_DIR/viewer E2E_STDERR=1 start_app xterm-256color
refused "TOPICVUE needs a terminal: its standard output is not one"
[[ ! -s $E2E_DIR/out ]] || fail "the viewer wrote into a file: $(cat -v "$E2E_DIR/out")"
echo "ok"
