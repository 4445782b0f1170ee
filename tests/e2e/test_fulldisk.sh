#!/usr/bin/env bash
# A fund update on a disk that is full: the program stops with error 61 and
# the fund file keeps every byte it had (a 40-year file on a 64 KiB tmpfs,
# the disk filled, one more year typed). The file ends 10 bytes short of a
# whole page, so an append in place would write half the year's line.
# Mounting needs root; elsewhere the journey is skipped.
source "$(dirname "$0")/lib.sh" "$@"

WORK="$E2E_DIR/work"
mkdir -p "$WORK"
if ! mount -t tmpfs -o size=64k tmpfs "$WORK" 2>/dev/null; then
    echo "full-disk journey skipped: cannot mount a small file system here"
    exit 0
fi
on_exit 'umount -l "$WORK"'

{
    printf '"LONG FUND %s"\r\n.045\r\n10.25\r\n' "$(head -c 3259 /dev/zero | tr '\0' X)"
    for ((y = 1950; y < 1990; y++)); do printf '%d,1.25,.5,12.75\r\n' "$y"; done
} >"$WORK/LONG.FND"
cp "$WORK/LONG.FND" "$E2E_DIR/before"
[[ $(stat -c %s "$WORK/LONG.FND") == 4086 ]] || fail "the fund file is not 4086 bytes"
dd if=/dev/zero of="$WORK/FILLER" bs=512 2>/dev/null || true
dd if=/dev/zero of="$WORK/FILLER2" bs=1 2>/dev/null || true

start_app xterm-256color
wait_for "[ESC] Terminates"
tm send-keys Down Down Down Down Down
wait_for "Create Performance File for a Mutual Fund."
tm send-keys Enter
wait_for " Creates a performance file containing a record"
tm send-keys Down
wait_colour 8 3 1/7
tm send-keys Enter
wait_for "File Name (8 characters, NO extension)?"
type_entry LONG
wait_for "The last year in file LONG is 1989"
tm send-keys c
wait_for "Were the number of shares split in 1990 ?"
type_entry n
wait_for "Dividends (\$) from Net Investment Income in 1990"
type_entry 1.25
wait_for "Distributions (\$) from Net Realized Gains in 1990"
type_entry .5
wait_for "Net Asset Value (\$) at End of 1990"
type_entry 12.75
wait_for "Unrecoverable error-- 61"
wait_exit 1
cmp "$E2E_DIR/before" "$WORK/LONG.FND" || fail "the fund file changed on the full disk"
extra=$(ls -A "$WORK" | grep -v -e '^LONG.FND$' -e '^FILLER' || true)
[[ -z $extra ]] || fail "left beside the fund file: $extra"
echo "full-disk journey passed"
