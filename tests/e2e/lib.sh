# Shared helpers of the end-to-end journeys: the built pennywit in a private
# tmux server, its screen read back with capture-pane.
#
#   source "$(dirname "$0")/lib.sh" "$@"      # $1 pennywit, $2 TOPICVUE
#
# Each script gets its own server and scratch directory; both go on exit.
set -euo pipefail

[[ $# -ge 2 ]] || { echo "usage: $0 PENNYWIT TOPICVUE" >&2; exit 2; }
PENNYWIT=$(realpath "$1")
TOPICVUE=$(realpath "$2")
# $3, when given: the calculator whose routines raise an unrecoverable error.
FATAL_DRIVER=${3:+$(realpath "$3")}
[[ -x $PENNYWIT ]] || { echo "not executable: $PENNYWIT" >&2; exit 2; }
command -v tmux >/dev/null || { echo "tmux is not installed" >&2; exit 2; }

unset TMUX TMUX_PANE
# Box glyphs go through tmux as UTF-8 whatever the caller's locale.
export LC_ALL=C.UTF-8
E2E_BASE="pw-e2e-$$-$RANDOM"
E2E_SERIAL=0
E2E_SOCK="$E2E_BASE-0"
E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/pennywit-e2e.XXXXXX")
E2E_TIMEOUT=${E2E_TIMEOUT:-20}
E2E_SOCKET_PATH=

# A sanitized build (scripts/test.sh builds one) writes what its sanitizers
# report to files here instead of the terminal, where no one would see it;
# every journey fails when one of them is not empty.
export ASAN_OPTIONS="log_path=$E2E_DIR/sanitizer:detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="log_path=$E2E_DIR/sanitizer:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

# Reports of the programs that have ended so far; a program still running
# is given a moment to end after its server is gone, for its leak check.
sanitizer_reports() {
    local pid
    pid=$(cat "$E2E_DIR/pid" 2>/dev/null) || true
    for _ in $(seq 40); do
        [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    local f found=1
    for f in "$E2E_DIR"/sanitizer.*; do
        [[ -s $f ]] || continue
        echo "---- sanitizer report $(basename "$f") ----" >&2
        cat "$f" >&2
        found=0
    done
    return $found
}

# on_exit COMMAND: one more clean-up step of the journey's own (an unmount,
# a mode given back), run first at exit, however the journey ends.
E2E_ON_EXIT=()
on_exit() { E2E_ON_EXIT+=("$1"); }

# Runs at every exit, a failing one too: the journey's own steps, the tmux
# server, a program still running, the scratch folder. Nothing here may end
# it early (set -e does not hold in it), and the journey's status is kept.
e2e_cleanup() {
    local rc=$? step pid
    set +e
    for step in "${E2E_ON_EXIT[@]}"; do eval "$step" 2>/dev/null; done
    tmux -L "$E2E_SOCK" kill-server 2>/dev/null
    if sanitizer_reports; then
        echo "FAIL: the sanitizers reported faults (above)" >&2
        rc=1
    fi
    # A program that outlived its server (stopped, or deaf to the hang-up).
    pid=$(cat "$E2E_DIR/pid" 2>/dev/null)
    [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
    # tmux leaves its socket files behind.
    [[ -z $E2E_SOCKET_PATH ]] || rm -f "$(dirname "$E2E_SOCKET_PATH")/$E2E_BASE"-*
    rm -rf "$E2E_DIR"
    exit $rc
}
trap e2e_cleanup EXIT

tm() { tmux -L "$E2E_SOCK" -f /dev/null "$@"; }

# type_entry TEXT: the characters of one entry, then Enter.
type_entry() {
    tm send-keys -l "$1"
    tm send-keys Enter
}

# start_app TERM [COLS ROWS]: a fresh server running pennywit (or
# $E2E_PROGRAM) alone in its pane. A small wrapper records the program's pid and exit status and then
# keeps the pane open without writing to it, so the last screen stays
# readable (tmux's own reaping of a dead pane is not relied on). With
# E2E_PROMPT set, the wrapper writes that text once the program has ended,
# where an interactive shell would write its prompt.
start_app() {
    local term=$1 cols=${2:-80} rows=${3:-25}
    tm kill-server 2>/dev/null || true
    ! sanitizer_reports || fail "the sanitizers reported faults in the last run (above)"
    # A fresh socket each time: a server still on its way out after
    # kill-server would take the new session down with it.
    E2E_SERIAL=$((E2E_SERIAL + 1))
    E2E_SOCK="$E2E_BASE-$E2E_SERIAL"
    CURRENT_TERM=$term
    mkdir -p "$E2E_DIR/work"
    rm -f "$E2E_DIR/pid" "$E2E_DIR/status"
    # With E2E_STDERR set, the program's standard error goes to a file
    # (not otherwise: a shell started by F4 writes its prompt there).
    local inner='echo $$ >"$1/pid"; [ -z "$4" ] || exec 2>"$1/stderr"; exec env TERM="$2" LC_ALL=C.UTF-8 "$3"'
    local outer='sh -c "$0" inner "$@"; echo $? >"$1/status"; printf "%s" "$5"; exec sleep 86400'
    # With E2E_JOBS set, the program runs as a job of its own, as from an
    # interactive shell: keys such as Ctrl-C signal it alone, not the wrapper.
    [[ -z ${E2E_JOBS:-} ]] || outer="set -m; $outer"
    tm new-session -d -x "$cols" -y "$rows" -c "$E2E_DIR/work" \
        sh -c "$outer" "$inner" "$E2E_DIR" "$term" "${E2E_PROGRAM:-$PENNYWIT}" "${E2E_STDERR:-}" "${E2E_PROMPT:-}"
    E2E_SOCKET_PATH=$(tm display-message -p '#{socket_path}')
    wait_until "the program to start" test -s "$E2E_DIR/pid"
}

fmt() { tm display-message -p "$1"; }
app_pid() { cat "$E2E_DIR/pid"; }
screen_text() { tm capture-pane -p; }
# row N: the text of screen row N (1-based). Trailing blanks are dropped:
# cells the program erased are not blanks to tmux.
row() { tm capture-pane -p -S "$(($1 - 1))" -E "$(($1 - 1))" | sed 's/ *$//'; }
# text_at ROW COL LEN: LEN characters of row ROW from column COL.
text_at() {
    local r
    r=$(row "$1")
    printf '%s' "${r:$(($2 - 1)):$3}"
}

fail() {
    echo "FAIL [TERM=${CURRENT_TERM:-?}]: $*" >&2
    echo "---- screen ----" >&2
    screen_text >&2 2>/dev/null || true
    echo "----------------" >&2
    exit 1
}

# wait_until DESCRIPTION COMMAND...: polls COMMAND until it succeeds.
wait_until() {
    local what=$1
    shift
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until "$@"; do
        ((SECONDS < deadline)) || fail "timed out waiting for $what"
        sleep 0.05
    done
}

has_text() { screen_text | grep -qF -- "$1"; }
wait_for() { wait_until "'$1' on the screen" has_text "$1"; }
fmt_is() { [[ $(fmt "$1") == "$2" ]]; }
wait_fmt() { wait_until "$1 = $2" fmt_is "$1" "$2"; }
# wait_exit STATUS: the program has ended with STATUS.
wait_exit() {
    wait_until "the program to end" test -s "$E2E_DIR/status"
    expect_eq "exit status" "$(cat "$E2E_DIR/status")" "$1"
    ! kill -0 "$(app_pid)" 2>/dev/null || fail "the program is still running"
}

# cell_colour ROW COL: the cell's colour as "fg/bg" in the program's palette
# numbers (bright as 8-15, whether the terminal shows it as 90-97, as a
# 256-colour index or as bold), read from capture-pane -e.
cell_colour() {
    tm capture-pane -p -e -N | LC_ALL=C awk -v want_row="$1" -v want_col="$2" '
        BEGIN {
            split("0 4 2 6 1 5 3 7", pal, " ")   # ANSI 0-7 -> palette
            for (i = 0; i < 256; i++) ord[sprintf("%c", i)] = i
            fg = -1; bg = -1; bold = 0
        }
        function sgr(params,   n, p, i, v) {
            n = split(params, p, ";")
            if (n == 0) { n = 1; p[1] = 0 }
            for (i = 1; i <= n; i++) {
                v = p[i] + 0
                if (v == 0) { fg = -1; bg = -1; bold = 0 }
                else if (v == 1) bold = 1
                else if (v == 22) bold = 0
                else if (v >= 30 && v <= 37) fg = pal[v - 29]
                else if (v == 39) fg = -1
                else if (v >= 40 && v <= 47) bg = pal[v - 39]
                else if (v == 49) bg = -1
                else if (v >= 90 && v <= 97) fg = pal[v - 89] + 8
                else if (v >= 100 && v <= 107) bg = pal[v - 99] + 8
                else if ((v == 38 || v == 48) && p[i + 1] == 5) {
                    c = p[i + 2] + 0
                    c = c < 8 ? pal[c + 1] : (c < 16 ? pal[c - 7] + 8 : c)
                    if (v == 38) fg = c; else bg = c
                    i += 2
                }
            }
        }
        NR > want_row { exit }
        {
            line = $0; col = 0; i = 1; len = length(line)
            while (i <= len) {
                ch = substr(line, i, 1)
                if (ch == "\033" && substr(line, i + 1, 1) == "[") {
                    j = i + 2
                    while (j <= len && substr(line, j, 1) !~ /[@-~]/) j++
                    if (substr(line, j, 1) == "m") sgr(substr(line, i + 2, j - i - 2))
                    i = j + 1
                    continue
                }
                if (ord[ch] < 128 || ord[ch] >= 192) col++   # not a UTF-8 continuation
                if (NR == want_row && col == want_col) {
                    f = fg
                    if (f >= 0 && f < 8 && bold) f += 8
                    printf "%s/%s\n", (f < 0 ? "d" : f), (bg < 0 ? "d" : bg)
                    exit
                }
                i++
            }
        }'
}

colour_is() { [[ $(cell_colour "$1" "$2") == "$3" ]]; }
wait_colour() { wait_until "colour $3 at row $1 col $2" colour_is "$1" "$2" "$3"; }

expect_eq() {
    local what=$1 got=$2 want=$3
    [[ $got == "$want" ]] || fail "$what: got '$got', want '$want'"
}
expect_colour() { expect_eq "colour at row $1 col $2" "$(cell_colour "$1" "$2")" "$3"; }
# expect_row N TEXT: row N is TEXT (compared without trailing blanks).
expect_row() { expect_eq "row $1" "$(row "$1")" "$(sed 's/ *$//' <<<"$2")"; }

# Dialogs more than one journey takes, from the selection's menu with the
# selection highlighted to the end of its last question.
#
# to_loan_schedule: from the start, the main menu, then the loan menu with
# LOAN SCHEDULE highlighted (one step at a time).
to_loan_schedule() {
    wait_for "[ESC] Terminates"
    tm send-keys Enter
    wait_for " The payment you must make each month to repay"
    local r
    for r in 8 10 12 14 16 18 20; do
        tm send-keys Down
        wait_colour "$r" 3 1/7
    done
}

# loan_schedule_to_printer KIND: LOAN SCHEDULE, the 30-year loan of 50000
# at 10.5 % from January 1992, all years, no own title, to the printer
# (KIND 1 annual, 2 monthly).
loan_schedule_to_printer() {
    tm send-keys Enter
    wait_for "SEND OUTPUT TO:"
    tm send-keys p
    wait_for "Detailed Monthly Schedule"
    tm send-keys "$1"
    wait_for "Loan Interest Rate (%)"
    type_entry 10.5
    wait_for "Amount Borrowed"
    type_entry 50000
    wait_for "Life of Loan (years)"
    type_entry 30
    wait_for "Initial Month of Loan (1-12) ?"
    type_entry 1
    wait_for "Initial Year Of Loan ?"
    type_entry 1992
    wait_for "Print all 30 years?"
    tm send-keys Enter
    wait_for "Do you wish to place your own title on the schedule?"
    tm send-keys Enter
}

# retirement_schedule DEST: the withdrawal schedule of 400000 at 6 % with
# 5 % inflation for 22 years, all years, no own title, to DEST (s screen,
# p printer).
retirement_schedule() {
    tm send-keys Enter
    wait_for "SEND OUTPUT TO:"
    tm send-keys "$1"
    wait_for "Original Lump Sum Invested"
    type_entry 400000
    wait_for "Annual Interest Earned (%)"
    type_entry 6
    wait_for "Inflation Rate Expected (%)"
    type_entry 5
    wait_for "Number of Years in Your Plan"
    type_entry 22
    wait_for "Print all 22 years?"
    tm send-keys Enter
    wait_for "Do you wish to place your own title on the schedule?"
    tm send-keys Enter
}

# with_options NAME ARGS...: the journey's program from now on starts the
# calculator with ARGS (a script NAME in the journey's folder).
with_options() {
    local name=$1
    shift
    mkdir -p "$E2E_DIR/bin"
    {
        echo '#!/bin/sh'
        printf 'exec %q' "$PENNYWIT"
        printf ' %q' "$@"
        echo ' "$@"'
    } >"$E2E_DIR/bin/$name"
    chmod +x "$E2E_DIR/bin/$name"
    E2E_PROGRAM=$E2E_DIR/bin/$name
}
