#!/usr/bin/env bash
# A journey through the savings-bond category at 80x25: a portfolio is
# created, added to, deleted from and evaluated to the printer file.
source "$(dirname "$0")/lib.sh" "$@"

# bond SERIAL FACE MONTH YEAR: one bond of the entry loop.
bond() {
    wait_for "(Type & Enter 'STOP' if Finished)?"
    type_entry "$1"
    wait_for "Denomination (Face Value) of Bond"
    type_entry "$2"
    wait_for "Numeric Month (1-12)?"
    type_entry "$3"
    wait_for "Year (e.g. 1976)?"
    type_entry "$4"
    wait_until "the next bond" has_text "Serial Number of Bond No."
}

start_app xterm-256color
wait_for "[ESC] Terminates"
tm send-keys Down Down Down Down
wait_colour 15 3 1/7
tm send-keys Enter
wait_for "EE SAVINGS BONDS"
wait_for " Generates a complete file of all of your bonds."

# Create BONDS1 with two bonds.
tm send-keys Enter
wait_for "File Name (8 characters, NO extension)?"
type_entry bonds1
bond m18005555ee 100 3 1999
bond B 100 5 2003
wait_for "Serial Number of Bond No. 3"
type_entry stop
wait_for "File BONDS1.MNY is now in this directory."
expect_colour 18 29 14/1
tm send-keys Space
wait_for " Generates a complete file of all of your bonds."

# Add one bond.
tm send-keys Down Down
wait_colour 10 3 1/7
tm send-keys Enter
wait_for "File Name (8 characters, NO extension)?"
type_entry BONDS1
bond C 100 1 2004
type_entry S
wait_for "The File BONDS1.MNY has been updated."
tm send-keys Space
wait_for " Add bonds, to a previously created file, that"

# Delete bond B.
tm send-keys Up
wait_colour 8 3 1/7
tm send-keys Enter
wait_for "File Name (8 characters, NO extension)?"
type_entry BONDS1
wait_for "Serial Number of Bond to Delete?"
type_entry b
wait_for "Delete another Bond in this File (y/n)?"
type_entry n
wait_for " Deletes bonds, from a previously created file,"

FILE="$E2E_DIR/work/BONDS1.MNY"
expect_eq "portfolio" "$(od -An -c "$FILE" | tr -s ' ')" \
    "$(printf '"M18005555EE",100,3,1999\r\n"C",100,1,2004\r\n' | od -An -c | tr -s ' ')"
[[ -z $(find "$E2E_DIR/work" -name '*.new' -o -name 'XBNDX*') ]] || fail "a scratch file was left"

# Evaluate to the printer, March 2004.
tm send-keys Down Down
wait_colour 12 3 1/7
tm send-keys Enter
wait_for "File Name (8 characters, NO extension)?"
type_entry BONDS1
wait_for "SEND OUTPUT TO:"
tm send-keys p
wait_for "Date to use in Computing Value:"
type_entry 3
wait_for "Year (e.g. 1976)?"
type_entry 2004
wait_for "Do you wish to place your own title on the schedule?"
tm send-keys Enter
wait_for "[F1] HELP  [F2] INTRVL CALC"
wait_colour 12 3 1/7

PRINTED="$E2E_DIR/work/PRINTER.TXT"
[[ -s $PRINTED ]] || fail "nothing was printed"
mapfile -t lines < <(sed 's/\r$//' "$PRINTED")
expect_eq "printed lines" "${#lines[@]}" 11
[[ ${lines[0]} =~ ^\ {8}SAVINGS\ BOND\ PORTFOLIO\ {8}\$PENNYWIT\ {14}[01][0-9]-[0-3][0-9]-[0-9]{4}$ ]] ||
    fail "heading line: '${lines[0]}'"
expect_eq "file line" "${lines[2]}" "        File Name: BONDS1        Value Projected to: 3 / 2004 "
expect_eq "first bond" "${lines[6]}" "        M18005555EE       \$100.        3  1999             \$67.20"
expect_eq "second bond" "${lines[7]}" "        C                 \$100.        1  2004             \$50.00"
expect_eq "total" "${lines[9]}" "        TOTAL MINIMUM VALUE OF ALL SAVINGS BONDS = \$ 117.2 "
expect_eq "page eject" "${lines[10]}" $'\f'

tm send-keys Escape
wait_for "[ESC] Terminates"
tm send-keys Escape
wait_exit 0
echo "bond journey passed"
