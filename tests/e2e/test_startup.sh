#!/usr/bin/env bash
# What the program needs to run: a terminal on standard output whose type
# the database knows and which can address the cursor; otherwise one line
# on standard error and status 1. Input that ends (a file, /dev/null) ends
# the program in order: terminal restored, a line on standard error.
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

cat >"$E2E_DIR/pennywit-no-input" <<SH
#!/bin/sh
exec "$PENNYWIT" </dev/null
SH
chmod +x "$E2E_DIR/pennywit-no-input"

for term in xterm-256color screen; do
    # Input at its end from the start: the menu, then an orderly end.
    E2E_PROGRAM=$E2E_DIR/pennywit-no-input E2E_STDERR=1 start_app "$term"
    wait_exit 1
    wait_fmt '#{alternate_on}' 0
    expect_eq "cursor shown" "$(fmt '#{cursor_flag}')" 1
    expect_stderr "the input has ended"
done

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
