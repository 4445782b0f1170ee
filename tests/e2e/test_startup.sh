#!/usr/bin/env bash
# What the program needs to run: a terminal on standard output whose type
# the database knows and which can address the cursor; otherwise one line
# on standard error and status 1. The same for an input that is no terminal
# (a file, a pipe, /dev/null) and for a standard descriptor that is closed.
source "$(dirname "$0")/lib.sh" "$@"

# expect_stderr TEXT: the program's standard error is one line holding TEXT.
expect_stderr() {
    local err
    err=$(cat "$E2E_DIR/stderr")
    [[ $(wc -l <<<"$err") == 1 ]] || fail "standard error is not one line: $err"
    grep -qF -- "$1" <<<"$err" || fail "standard error lacks '$1': $err"
}

# Standard output not a terminal: no guess at a size, a plain refusal.
err=$(timeout 10 "$PENNYWIT" </dev/null 2>&1 >/dev/null) && fail "ran without a terminal"
status=$?
expect_eq "status without a terminal" "$status" 1
grep -qF "needs a terminal" <<<"$err" || fail "without a terminal it said: $err"

# wrapper NAME REDIRECTION: a script that starts the program so.
wrapper() {
    printf '#!/bin/sh\nexec %s\n' "$2" >"$E2E_DIR/$1"
    chmod +x "$E2E_DIR/$1"
}

# Input that is no terminal or a standard descriptor that is closed:
# refused before the screen is touched (a closed one would be taken by the
# next file opened), one line and status 1.
wrapper no-input "\"$PENNYWIT\" </dev/null"
wrapper piped-input "true | \"$PENNYWIT\""
wrapper closed-input "\"$PENNYWIT\" <&-"
wrapper closed-output "\"$PENNYWIT\" >&-"
for term in xterm-256color screen; do
    for case in no-input piped-input; do
        E2E_PROGRAM=$E2E_DIR/$case E2E_STDERR=1 start_app "$term"
        wait_exit 1
        expect_eq "alternate screen ($case)" "$(fmt '#{alternate_on}')" 0
        expect_eq "cursor shown ($case)" "$(fmt '#{cursor_flag}')" 1
        expect_stderr "pennywit needs a terminal: its standard input is not one"
        ! has_text "Select with" || fail "the menu was drawn ($case)"
    done
done
E2E_PROGRAM=$E2E_DIR/closed-input E2E_STDERR=1 start_app xterm-256color
wait_exit 1
expect_stderr "pennywit cannot run with its standard input closed"
E2E_PROGRAM=$E2E_DIR/closed-output E2E_STDERR=1 start_app xterm-256color
wait_exit 1
expect_stderr "pennywit cannot run with its standard output closed"
# Without standard error the line goes to the terminal.
wrapper closed-error "\"$PENNYWIT\" 2>&-"
E2E_PROGRAM=$E2E_DIR/closed-error start_app xterm-256color
wait_exit 1
expect_row 1 "pennywit cannot run with its standard error closed"

# No cursor addressing, or a type nobody knows: refused before the screen
# is touched.
E2E_STDERR=1 start_app dumb
wait_exit 1
expect_stderr "needs a terminal with cursor addressing (TERM=dumb has none)"
E2E_STDERR=1 start_app pennywit-no-such-terminal
wait_exit 1
expect_stderr "does not know the terminal type 'pennywit-no-such-terminal'"

# Nothing is lost on the way out (ncurses keeps a small cache of where its
# database lies for the life of the process: still reachable, not a leak).
# A sanitized build keeps its own watch on memory, which valgrind cannot
# run under.
if command -v valgrind >/dev/null && ! readelf -sW "$PENNYWIT" | grep -q ' __asan_init'; then
    cat >"$E2E_DIR/pennywit-checked" <<SH
#!/bin/sh
exec valgrind -q --leak-check=full --errors-for-leak-kinds=definite,indirect,possible \
    --error-exitcode=9 --log-file="$E2E_DIR/valgrind.log" "$PENNYWIT"
SH
    chmod +x "$E2E_DIR/pennywit-checked"
    E2E_PROGRAM=$E2E_DIR/pennywit-checked E2E_STDERR=1 start_app pennywit-no-such-terminal
    E2E_TIMEOUT=60 wait_exit 1
    ! grep -q "lost" "$E2E_DIR/valgrind.log" || fail "memory lost: $(cat "$E2E_DIR/valgrind.log")"
fi
echo "ok"
