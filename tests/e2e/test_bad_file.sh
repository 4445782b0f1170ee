#!/usr/bin/env bash
# A fund file with a number field the program never writes is refused: the
# fatal stop on the red screen, standard error naming the file and the
# field, and the file as it was.
source "$(dirname "$0")/lib.sh" "$@"

mkdir -p "$E2E_DIR/work"
FILE="$E2E_DIR/work/ODD.FND"
printf '"ODD"\r\n0\r\n0x1p4\r\n1986,.7,1.04,21.61\r\n' >"$FILE"
before=$(od -An -c "$FILE")

E2E_STDERR=1 start_app xterm-256color
wait_for "[ESC] Terminates"
tm send-keys Down Down Down Down Down
wait_for "Create Performance File for a Mutual Fund."
tm send-keys Enter
wait_for " Creates a performance file containing a record"
tm send-keys Down Down
wait_colour 10 3 1/7
tm send-keys Enter
wait_for "File Name (8 characters, NO extension)?"
type_entry odd
wait_exit 1
wait_fmt '#{alternate_on}' 0
wait_for "Unrecoverable error-- 13"
grep -qF 'Unrecoverable error-- 13: ODD.FND: not a number this program writes: "0x1p4"; the file is left as it was' \
    "$E2E_DIR/stderr" || fail "standard error lacks the report: $(cat "$E2E_DIR/stderr")"
expect_eq "fund file" "$(od -An -c "$FILE")" "$before"
echo "ok"
