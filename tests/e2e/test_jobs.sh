#!/usr/bin/env bash
# Job control from an interactive shell: Ctrl-Z stops the program with the
# terminal as the shell gave it, and fg brings the whole screen back in
# every state (menus, F2, F3, a search, a page pause, a printer that keeps
# it waiting); a stop while the F4 shell or the help viewer runs brings
# that one back.
# Without job control Ctrl-Z changes nothing. Ctrl-L draws the screen again;
# a resize during a search is followed at once.
source "$(dirname "$0")/lib.sh" "$@"
[[ -n $FATAL_DRIVER ]] || { echo "usage: $0 PENNYWIT TOPICVUE FATAL_DRIVER" >&2; exit 2; }

unset ENV
export SHELL=/bin/sh

# start_shell: a fresh server whose pane runs an interactive shell (job
# control on), in the scratch directory.
start_shell() {
    tm kill-server 2>/dev/null || true
    E2E_SERIAL=$((E2E_SERIAL + 1))
    E2E_SOCK="$E2E_BASE-$E2E_SERIAL"
    CURRENT_TERM=xterm-256color
    mkdir -p "$E2E_DIR/work"
    rm -f "$E2E_DIR/pid" "$E2E_DIR/status"
    tm new-session -d -x 80 -y 25 -c "$E2E_DIR/work" \
        env PS1='outer$ ' TERM=xterm-256color LC_ALL=C.UTF-8 /bin/sh -i
    E2E_SOCKET_PATH=$(tm display-message -p '#{socket_path}')
    wait_for 'outer$'
}

# run_in_shell_program PROGRAM ARGS: PROGRAM with ARGS as a job of the
# pane's shell; run_in_shell ARGS: pennywit so.
run_in_shell_program() {
    local program=$1
    shift
    tm send-keys -l "clear; \"$program\" $*"
    tm send-keys Enter
    wait_for "[ESC] Terminates"
    local shell_pid pid
    shell_pid=$(fmt '#{pane_pid}')
    pid=$(pgrep -P "$shell_pid" -x "$(basename "$program")")
    [[ -n $pid ]] || fail "no $(basename "$program") under the pane's shell"
    echo "$pid" >"$E2E_DIR/pid"
}
run_in_shell() { run_in_shell_program "$PENNYWIT" "$@"; }

# snapshot: every cell as its character and foreground; a blank as a blank
# alone. (tmux reports no colour for an erased cell, and the background of
# cells written with a repeat differently from the same cells written out.)
snapshot() {
    tm capture-pane -p -e -N | LC_ALL=C awk '
        BEGIN {
            split("0 4 2 6 1 5 3 7", pal, " ")
            for (i = 0; i < 256; i++) ord[sprintf("%c", i)] = i
            fg = -1; bg = -1; bold = 0; blink = 0  # carried from row to row
        }
        function sgr(params,   n, p, i, v) {
            n = split(params, p, ";")
            if (n == 0) { n = 1; p[1] = 0 }
            for (i = 1; i <= n; i++) {
                v = p[i] + 0
                if (v == 0) { fg = -1; bg = -1; bold = 0; blink = 0 }
                else if (v == 1) bold = 1
                else if (v == 5) blink = 1
                else if (v == 22) bold = 0
                else if (v == 25) blink = 0
                else if (v >= 30 && v <= 37) fg = pal[v - 29]
                else if (v == 39) fg = -1
                else if (v >= 40 && v <= 47) bg = pal[v - 39]
                else if (v == 49) bg = -1
                else if (v >= 90 && v <= 97) fg = pal[v - 89] + 8
                else if ((v == 38 || v == 48) && p[i + 1] == 5) { i += 2 }
            }
        }
        {
            cells = 0
            line = $0; i = 1; len = length(line); out = ""; ch = ""
            while (i <= len) {
                c = substr(line, i, 1)
                if (c == "\033" && substr(line, i + 1, 1) == "[") {
                    j = i + 2
                    while (j <= len && substr(line, j, 1) !~ /[@-~]/) j++
                    if (substr(line, j, 1) == "m") sgr(substr(line, i + 2, j - i - 2))
                    i = j + 1
                    continue
                }
                ch = c
                while (i + 1 <= len && ord[substr(line, i + 1, 1)] >= 128 && ord[substr(line, i + 1, 1)] < 192) {
                    i++
                    ch = ch substr(line, i, 1)
                }
                out = out (ch == " " ? "_" : ch (fg < 0 ? "d" : fg + 8 * bold) (blink ? "b" : "")) " "
                cells++
                i++
            }
            for (; cells < 80; cells++) out = out "_ "
            print out
        }'
}
shows() {
    SHOWN=$(snapshot)
    [[ $SHOWN == "$1" ]]
}
# wait_shows WHAT SNAPSHOT: the screen becomes SNAPSHOT; else the rows
# that differ.
wait_shows() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until shows "$2"; do
        if ((SECONDS >= deadline)); then
            diff <(echo "$2") <(echo "$SHOWN") >&2 || true
            fail "timed out waiting for $1"
        fi
        sleep 0.05
    done
}
alternate() { fmt '#{alternate_on}'; }

# stop_and_continue WHAT: Ctrl-Z, the shell's prompt on its own screen,
# fg, and the screen exactly as it was, cursor included.
stop_and_continue() {
    local before cursor
    before=$(snapshot)
    cursor=$(fmt '#{cursor_flag} #{cursor_x},#{cursor_y}')
    tm send-keys C-z
    wait_fmt '#{alternate_on}' 0
    wait_for "outer$"
    expect_eq "cursor shown at the shell ($1)" "$(fmt '#{cursor_flag}')" 1
    tm send-keys fg Enter
    wait_fmt '#{alternate_on}' 1
    wait_shows "the whole screen again after fg ($1)" "$before"
    wait_fmt '#{cursor_flag} #{cursor_x},#{cursor_y}' "$cursor"
}

start_shell
run_in_shell
stop_and_continue "main menu"
# Later screens are drawn in full too, not only the cells that changed.
tm send-keys Down
wait_colour 9 3 1/7
expect_row 4 "         OPTIONS         ▄                     CALCULATIONS                   ▄"
tm send-keys Up
wait_colour 7 3 1/7

# Each of the seven category menus.
for k in 0 1 2 3 4 5 6; do
    for _ in $(seq "$k"); do tm send-keys Down; done
    wait_colour $((7 + 2 * k)) 3 1/7
    tm send-keys Enter
    wait_for "[ESC] Main Menu"
    wait_colour 6 3 1/7
    stop_and_continue "category $((k + 1))"
    tm send-keys Escape
    wait_for "[ESC] Terminates"
    wait_colour 7 3 1/7
done

# F2 in the loan menu: the interval calculator, in its entry.
tm send-keys Enter
wait_for " MONTHLY PAYMENT "
tm send-keys F2
wait_for "For Example: 10-15-1975"
tm send-keys -l "10-1"
wait_for "For Example: 10-15-1975  10-1"
stop_and_continue "F2 entry"
expect_eq "cursor shown in the entry" "$(fmt '#{cursor_flag}')" 1
# Ctrl-L is no character of an entry: it draws the screen again.
tm send-keys C-l
tm send-keys -l "5-1975"
wait_for "For Example: 10-15-1975  10-15-1975"
tm send-keys Enter
wait_for "For Example: 12-25-1990"
tm send-keys Escape Enter
wait_for "[ESC] Terminates"

# F3 in the bond menu: the listing and its key wait.
for _ in 1 2 3 4; do tm send-keys Down; done
wait_colour 15 3 1/7
tm send-keys Enter
wait_for "[F3] DIR"
tm send-keys F3
wait_for "Press any key to continue."
stop_and_continue "F3"
tm send-keys Space
wait_for "[F3] DIR"
tm send-keys Escape
wait_for "[ESC] Terminates"

# A search that runs until Esc (the calculator whose every calculation is
# one), stopped and continued while it runs.
tm send-keys Escape
wait_fmt '#{alternate_on}' 0
wait_for "outer$"
run_in_shell_program "$FATAL_DRIVER" 0
tm send-keys Enter
wait_for " MONTHLY PAYMENT "
tm send-keys Enter
wait_for "THINKING.."
stop_and_continue "THINKING"
# A resize while it runs is followed at once, not at the next key.
before=$(snapshot)
tm resize-window -x 70 -y 20
wait_for "needs a terminal of at least 80x25"
tm resize-window -x 80 -y 25
wait_shows "the search screen after the resize" "$before"
tm send-keys Escape
wait_for "[ESC] Terminates"
tm send-keys Escape
wait_fmt '#{alternate_on}' 0
wait_for "outer$"
run_in_shell

# A page pause of a schedule on the screen (annuity payout, selection 5).
tm send-keys Down
wait_colour 9 3 1/7
tm send-keys Enter
wait_for "[ESC] Main Menu"
for _ in 1 2 3 4; do tm send-keys Down; done
wait_colour 14 3 1/7
tm send-keys Enter
wait_for "SEND OUTPUT TO:"
tm send-keys s
for entry in 60000 30 7.45; do type_entry "$entry"; done
wait_for "Print all 30 years?"
tm send-keys Enter
wait_for "Do you wish to place your own title on the schedule?"
tm send-keys Enter
wait_for "Press any key for more or press <ESC> to exit..."
stop_and_continue "page pause"
# Ctrl-L redraws whatever was written over the screen behind our back.
before=$(snapshot)
printf '\033[5;5Hgarbage written over the screen' >"$(fmt '#{pane_tty}')"
wait_for "garbage written"
tm send-keys C-l
wait_shows "the screen drawn again by Ctrl-L" "$before"
tm send-keys Escape
wait_for "[ESC] Terminates"
tm send-keys Escape
wait_fmt '#{alternate_on}' 0
wait_for "outer$"

# A printer command that takes nothing keeps the report waiting.
run_in_shell "--printer '|exec sleep 300'"
tm send-keys Enter
wait_for " MONTHLY PAYMENT "
tm send-keys Up Enter
wait_for "SEND OUTPUT TO:"
tm send-keys p 1
for entry in 10.5 50000 30 1 1992; do type_entry "$entry"; done
wait_for "Print all 30 years?"
tm send-keys Enter
wait_for "Do you wish to place your own title on the schedule?"
tm send-keys Enter
no_question() { ! has_text "own title"; }
wait_until "the report to start" no_question
stop_and_continue "printer wait"
tm send-keys C-c
wait_fmt '#{alternate_on}' 0
wait_for "outer$"

# While the F4 shell runs: a stop of the calculator stops the shell with
# it, and fg brings the shell back with the terminal; so does a stop of
# the shell itself.
run_in_shell
tm send-keys Enter
wait_for " MONTHLY PAYMENT "
tm send-keys F4
wait_for "Type and Enter EXIT to Return to \$PENNYWIT"
tm send-keys -l "PS1='inner\$ '"
tm send-keys Enter
wait_for 'inner$'
inner_prompt_on_top() { [[ $(row 1) == 'inner$' ]]; }
inner_pid() { pgrep -P "$(app_pid)" -x sh; }
running() { local st; st=$(ps -o stat= -p "$1") && [[ $st != T* ]]; }
both_running() { running "$(app_pid)" && running "$(inner_pid)"; }
inner_has_terminal() { [[ $(ps -o tpgid= -p "$(inner_pid)" | tr -d ' ') == "$(ps -o pgid= -p "$(inner_pid)" | tr -d ' ')" ]]; }
for how in "calculator" "shell"; do
    # Cleared first (and done with), so the shell's words are all below.
    tm send-keys -l clear
    tm send-keys Enter
    wait_until "the cleared inner shell" inner_prompt_on_top
    if [[ $how == calculator ]]; then
        kill -TSTP "$(app_pid)"
    else
        tm send-keys -l 'kill -STOP $$'
        tm send-keys Enter
    fi
    wait_for "outer$"
    tm send-keys fg Enter
    # Both run again, the shell with the terminal; not one left stopped.
    wait_until "both to run again ($how)" both_running
    wait_until "the terminal back with the inner shell ($how)" inner_has_terminal
    tm send-keys -l "echo back-\$((6*7))"
    tm send-keys Enter
    wait_for "back-42"
    wait_for 'inner$'
    ! has_text "No current job" || fail "fg went to the inner shell ($how)"
done
tm send-keys -l exit
tm send-keys Enter
wait_for "[F1] HELP  [F2] INTRV CALC.  [F4] DOS  [ESC] Main Menu"
wait_colour 6 3 1/7
# So with the help viewer: after fg it shows its page again.
tm send-keys F1
wait_for "( Press any key when ready )"
page=$(snapshot)
kill -TSTP "$(app_pid)"
wait_for "outer$"
tm send-keys fg Enter
wait_shows "the help page after fg" "$page"
# Ctrl-Z typed in the viewer stops it, and the calculator with it, as any
# program: it is no page key.
tm send-keys C-z
wait_for "outer$"
tm send-keys fg Enter
wait_shows "the help page after Ctrl-Z and fg" "$page"
tm send-keys x
wait_for "[F1] HELP  [F2] INTRV CALC.  [F4] DOS  [ESC] Main Menu"
wait_colour 6 3 1/7
tm send-keys Escape
wait_for "[ESC] Terminates"
tm send-keys Escape
wait_for "outer$"

# Without job control (a process group no shell watches, or SIGTSTP
# ignored) Ctrl-Z changes nothing: the screen stays, the keys work.
start_app xterm-256color
wait_for "[ESC] Terminates"
before=$(snapshot)
tm send-keys C-z Down
wait_colour 9 3 1/7
expect_eq "alternate screen" "$(alternate)" 1
tm send-keys Up
wait_shows "the menu as before" "$before"
tm send-keys Escape
wait_exit 0

start_shell
tm send-keys -l "clear; (trap '' TSTP; exec \"$PENNYWIT\")"
tm send-keys Enter
wait_for "[ESC] Terminates"
before=$(snapshot)
tm send-keys C-z Down
wait_colour 9 3 1/7
expect_eq "alternate screen with SIGTSTP ignored" "$(alternate)" 1
tm send-keys Escape
wait_for "outer$"
echo "ok"
