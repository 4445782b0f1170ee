#!/usr/bin/env bash
# A journey through the mutual-fund category at 80x25: FUND1 created for
# 1986 to 1988, updated with a two-for-one split and the year 1989,
# reviewed, and analysed on the screen.
source "$(dirname "$0")/lib.sh" "$@"

FILE="$E2E_DIR/work/FUND1.FND"

start_app xterm-256color
wait_for "[ESC] Terminates"
tm send-keys Down Down Down Down Down
wait_for "Create Performance File for a Mutual Fund."
tm send-keys Enter
wait_for " Creates a performance file containing a record"

# Create.
tm send-keys Enter
wait_for "File Name (8 characters, NO extension)?"
type_entry fund1
wait_for "MUTUAL FUND PERFORMANCE FILE"
expect_row 25 "[P] Proceed                                         [F1] HELP   [ESC] Main Menu"
tm send-keys p
wait_for "Name of Fund..."
expect_colour 4 2 4/4
type_entry "Steady Growth Fund"
wait_for "% Initial Sales Charge"
type_entry 0
wait_for "BEGINNING with which year (e.g. 1981)?"
type_entry 1986
wait_for "ENDING with which year (e.g. 1989)?"
type_entry 1988
wait_for "Net Asset Value (\$) at Beginning of 1986"
type_entry 19.56
for year in "1986 .70 1.04 21.61" "1987 1.65 3.17 18.37" "1988 1.96 .25 18.96"; do
    read -r y d g p <<<"$year"
    wait_for "Dividends (\$) from Net Investment Income in $y"
    type_entry "$d"
    wait_for "Distributions (\$) from Net Realized Gains in $y"
    type_entry "$g"
    wait_for "Net Asset Value (\$) at End of $y"
    type_entry "$p"
done
wait_for "The File FUND1.FND is now in your current directory."
expect_eq "created file" "$(od -An -c "$FILE" | tr -s ' ' | tr -d '\n')" \
    "$(printf '"STEADY GROWTH FUND"\r\n0\r\n19.56\r\n1986,.7,1.04,21.61\r\n1987,1.65,3.17,18.37\r\n1988,1.96,.25,18.96\r\n' |
        od -An -c | tr -s ' ' | tr -d '\n')"
tm send-keys Space
wait_for " Creates a performance file containing a record"

# Update with a split.
tm send-keys Down
wait_colour 8 3 1/7
tm send-keys Enter
wait_for "File Name (8 characters, NO extension)?"
type_entry FUND1
wait_for "The last year in file FUND1 is 1988"
tm send-keys c
wait_for "Were the number of shares split in 1989 ?"
type_entry y
wait_for "Number of New Shares issued for Each Old Share"
type_entry 2
wait_for "* DONE *"
wait_for "Dividends (\$) from Net Investment Income in 1989"
type_entry .5
wait_for "Distributions (\$) from Net Realized Gains in 1989"
type_entry 1
wait_for "Net Asset Value (\$) at End of 1989"
type_entry 10
wait_for "Press any other key to terminate."
tm send-keys x
wait_for "The file FUND1.FND has been updated."
expect_eq "updated file" "$(tr -d '\r' <"$FILE" | paste -sd'|')" \
    '"STEADY GROWTH FUND"|0|9.78|1986,.35,.52,10.805|1987,.825,1.585,9.185|1988,.98,.125,9.48|1989,.5,1,10'
[[ $(grep -c $'\r$' "$FILE") == 7 ]] || fail "fund file lines do not end in CR LF"
[[ $(ls -A "$E2E_DIR/work") == FUND1.FND ]] || fail "files left beside FUND1.FND: $(ls -A "$E2E_DIR/work")"
tm send-keys Space
wait_for " Updates a file to include new annual data for"

# Review.
tm send-keys Down
wait_colour 10 3 1/7
tm send-keys Enter
wait_for "File Name (8 characters, NO extension)?"
type_entry FUND1
wait_for "CLOSING NET ASSET VALUE"
expect_row 2 "          STEADY GROWTH FUND   ( 0 % Sales Charge)"
expect_row 5 "          1986      \$0.35        \$0.52            \$10.81"
expect_row 8 "          1989      \$0.50        \$1.00            \$10.00"
tm send-keys Space
wait_for " Produces an on-screen display of the by-year"

# Analysis on the screen.
tm send-keys Down
wait_colour 12 3 1/7
tm send-keys Enter
wait_for "File Name (8 characters, NO extension)?"
type_entry FUND1
wait_for "SEND OUTPUT TO:"
tm send-keys s
wait_for "EVALUATION PERIOD:"
type_entry 1986
type_entry 1988
wait_for "Do you wish to place your own title on the schedule?"
type_entry n
wait_for "Name of Fund: STEADY GROWTH FUND"
expect_row 5 "           ANNUAL INVESTMENTS OF \$1000       \$10,000 INVESTED ON JAN. 1, 1986"
expect_row 10 "  1986        \$1000.              \$1194.           \$11938.         19.376%"
expect_row 12 "  1988        \$3000.              \$3865.           \$14763.         13.865%"
tm send-keys Space
wait_for " Analyzes the performance of a selected fund over"

tm send-keys Escape
wait_for "[ESC] Terminates"
tm send-keys Escape
wait_exit 0
echo "fund journey passed"
