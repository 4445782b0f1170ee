#!/usr/bin/env bash
# F3 in a directory the user may enter but not read: one line saying so,
# then the key wait and the bond menu, as for any listing.
source "$(dirname "$0")/lib.sh" "$@"

# The program's own directory is good to enter (x) but not to read (r).
chmod 711 "$E2E_DIR"
mkdir -p "$E2E_DIR/work"
if [[ $(id -u) == 0 ]]; then
    # Permissions do not stop root: run as nobody.
    command -v setpriv >/dev/null || { echo "skipped: setpriv is needed to run as another user"; exit 0; }
    cat >"$E2E_DIR/pennywit-user" <<SH
#!/bin/sh
exec setpriv --reuid=65534 --regid=65534 --clear-groups "$PENNYWIT"
SH
    chmod 755 "$E2E_DIR/pennywit-user"
    E2E_PROGRAM=$E2E_DIR/pennywit-user
fi
on_exit 'chmod 755 "$E2E_DIR/work"'
chmod 311 "$E2E_DIR/work"

start_app xterm-256color
wait_for "[ESC] Terminates"
tm send-keys Down Down Down Down Enter
wait_for "EE SAVINGS BONDS"
tm send-keys F3
wait_for "Press any key to continue."
expect_row 5 " Listing of *.MNY"
expect_row 7 "Cannot read the directory: Permission denied"
kill -0 "$(app_pid)" 2>/dev/null || fail "the program ended"
tm send-keys Space
wait_for "[F3] DIR"
wait_colour 6 3 1/7
tm send-keys Escape
wait_for "[ESC] Terminates"
tm send-keys Escape
wait_exit 0
echo "ok"
