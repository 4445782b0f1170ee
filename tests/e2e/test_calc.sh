#!/usr/bin/env bash
# pennywit calc as a built program: text, CSV and JSON read back (JSON by a
# real parser), exit statuses 0, 1 and 2, and no terminal at all (TERM
# unset, standard input /dev/null, output to a file).
set -uo pipefail
PENNYWIT=$(realpath "$1")
fail() { echo "FAIL: $*" >&2; exit 1; }
dir=$(mktemp -d "${TMPDIR:-/tmp}/pennywit-calc.XXXXXX")
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
export ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
calc() { env -u TERM "$PENNYWIT" calc "$@" </dev/null; }
loan=(--rate 10.5 --amount 50000 --years 30)

calc loan payment "${loan[@]}" >out.txt 2>err.txt || fail "loan payment exit status $?"
[[ $(head -1 out.txt) == "Monthly Payment for P & I  = \$ 457.37 " ]] || fail "loan payment printed: $(cat out.txt)"
[[ ! -s err.txt ]] || fail "loan payment wrote to standard error: $(cat err.txt)"

calc loan payment "${loan[@]}" --json >out.json || fail "--json exit status $?"
python3 - out.json <<'PY' || fail "the JSON: $(cat out.json)"
import json, sys
j = json.load(open(sys.argv[1]))
assert j["calculation"] == "loan payment", j
assert j["results"]["payment"] == 457.37, j
assert j["inputs"] == {"rate": 10.5, "amount": 50000, "years": 30}, j
assert j["messages"] == [], j
PY

calc loan schedule "${loan[@]}" --first-month 1 --first-year 1992 --format csv >out.csv || fail "CSV exit status $?"
python3 - out.csv <<'PY' || fail "the CSV: $(head -3 out.csv)"
import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline="")))
assert rows[0] == ["YEAR", "INTEREST PAID", "PRINCIPAL PAID", "BALANCE DUE"], rows[0]
assert rows[1] == ["1992", "5238.19", "250.25", "49749.68"], rows[1]
assert rows[-1][0] == "2021" and float(rows[-1][3]) == 0, rows[-1]
PY

calc loan schedule "${loan[@]}" --first-month 1 --first-year 1992 --json >sched.json || fail "schedule JSON $?"
python3 - sched.json <<'PY' || fail "the schedule's JSON"
import json, sys
j = json.load(open(sys.argv[1]))
assert j["table"]["columns"][0] == "YEAR", j["table"]["columns"]
assert j["table"]["rows"][0] == [1992, 5238.19, 250.25, 49749.68], j["table"]["rows"][0]
PY

# The printer's lines without page ejects.
calc loan schedule "${loan[@]}" --first-month 1 --first-year 1992 --monthly >monthly.txt || fail "monthly $?"
grep -q $'\f' monthly.txt && fail "the monthly schedule holds a page eject"
grep -q "FOR THE CALENDAR YEAR 1992" monthly.txt || fail "the monthly schedule lacks its first year"

# A loop over rates, as the manual shows it.
for rate in 8 9 10; do calc loan payment --rate $rate --amount 50000 --years 30 | head -1; done >loop.txt
[[ $(wc -l <loop.txt) == 3 ]] || fail "the loop over rates: $(cat loop.txt)"

# A message the screen shows instead of an answer: standard error, status 1.
calc loan term --amount 50000 --payment 437.50 --rate 10.5 >out.txt 2>err.txt
status=$?
[[ $status == 1 ]] || fail "never paid off exit status $status"
[[ $(cat err.txt) == "*** THIS LOAN WILL NEVER BE PAID OFF ***" ]] || fail "never paid off said: $(cat err.txt)"
calc loan term --amount 50000 --payment 437.50 --rate 10.5 --json >out.json 2>/dev/null
python3 -c 'import json,sys; j=json.load(open(sys.argv[1])); assert j["messages"]==["*** THIS LOAN WILL NEVER BE PAID OFF ***"], j' \
    out.json || fail "the message is not in the JSON"

# An error of the error trap: one line with its number, status 1.
calc loan payment --rate 0 --amount 50000 --years 30 >out.txt 2>err.txt
status=$?
[[ $status == 1 ]] || fail "division by zero exit status $status"
[[ $(cat err.txt) == "pennywit: division by zero (error 11)" ]] || fail "division by zero said: $(cat err.txt)"

# Bad input: status 2, the option and the value named.
for bad in abc 10.5% nan inf 1e999 ""; do
    calc loan payment --rate "$bad" --amount 50000 --years 30 >out.txt 2>err.txt
    status=$?
    [[ $status == 2 ]] || fail "--rate '$bad' exit status $status"
    grep -qF -- "--rate: '$bad'" err.txt || fail "--rate '$bad' said: $(cat err.txt)"
    [[ ! -s out.txt ]] || fail "--rate '$bad' printed: $(cat out.txt)"
done
calc loan payment --amount 50000 --years 30 >/dev/null 2>err.txt
[[ $? == 2 ]] || fail "a missing option is not status 2"
grep -q -- "--rate" err.txt || fail "a missing option is not named: $(cat err.txt)"

# Refusals in the program's own words, then the calculation's usage.
calc loan payment --rat 10.5 --amount 50000 --years 30 >out.txt 2>err.txt
[[ $? == 2 ]] || fail "an unknown option is not status 2"
[[ $(head -1 err.txt) == "pennywit calc: unknown option '--rat'" ]] || fail "an unknown option said: $(cat err.txt)"
[[ $(sed -n 2p err.txt) == "usage: pennywit calc loan payment --rate PERCENT --amount DOLLARS --years YEARS" ]] ||
    fail "an unknown option's usage: $(cat err.txt)"
calc loan nothing >/dev/null 2>err.txt
[[ $? == 2 && $(head -1 err.txt) == "pennywit calc: unknown loan calculation 'nothing'" ]] ||
    fail "an unknown calculation said: $(cat err.txt)"

calc interval --from 10-15-1975 --to 12-25-1990 >out.txt || fail "interval exit status $?"
grep -q "IS 5550" out.txt || fail "interval printed: $(cat out.txt)"
calc annuity income --amount 30000 --years 10 --rate 8.25 >out.txt || fail "annuity income $?"
[[ $(cat out.txt) == "Income from the Annuity (Monthly)  = \$ 367.96 " ]] || fail "annuity income: $(cat out.txt)"

# Retirement: an answer, a message, and the schedule's table read back.
calc retirement lump-sum --rate 7 --inflation 5 --withdrawal 20000 --years 20 >out.txt || fail "lump-sum $?"
[[ $(cat out.txt) == " Required Lump Sum Investment = \$ 330000 " ]] || fail "lump-sum: $(cat out.txt)"
calc retirement withdrawal --lump-sum 300000 --rate 8.5 --inflation 6 --years 0 >out.txt 2>err.txt
[[ $? == 1 && $(cat err.txt) == "*** YEARS IN YOUR PLAN MUST BE 1 TO 100 ***" && ! -s out.txt ]] ||
    fail "0 years said: $(cat err.txt)"
retire=(--lump-sum 400000 --rate 6 --inflation 5 --years 22)
calc retirement schedule "${retire[@]}" --format csv >out.csv || fail "retirement CSV $?"
python3 - out.csv <<'PY' || fail "the retirement CSV: $(head -3 out.csv)"
import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline="")))
assert rows[0][0] == "Year" and len(rows) == 23, rows[0]
assert rows[-1] == ["22", "56794", "55193.05", "-915.56", "0.00"], rows[-1]
PY
calc retirement schedule "${retire[@]}" --json >out.json || fail "retirement JSON $?"
python3 - out.json <<'PY' || fail "the retirement JSON"
import json, sys
j = json.load(open(sys.argv[1]))
assert j["calculation"] == "retirement schedule", j
assert j["table"]["rows"][0][:3] == [1, 20386, 8645.1], j["table"]["rows"][0]
assert j["messages"] == [], j
PY

# The bond and fund files are only read: text, CSV and JSON of a file named
# as on the screen, on drive A:, or by its path.
mkdir floppy
printf '"M18005555EE",100,3,1999\r\n"B",100,5,2003\r\n' >floppy/BONDS1.MNY
cp floppy/BONDS1.MNY bonds1.mny.orig
calc bonds value --file A:BONDS1 --drive-a floppy --month 3 --year 2004 >out.txt || fail "bonds value $?"
grep -qx "        TOTAL MINIMUM VALUE OF ALL SAVINGS BONDS = \$ 118.92 " out.txt || fail "bonds value: $(cat out.txt)"
calc bonds value --file floppy/BONDS1.MNY --month 3 --year 2004 --format csv >out.csv || fail "bonds CSV $?"
[[ $(sed -n 2p out.csv) == $'M18005555EE,100,3,1999,67.20\r' ]] || fail "bonds CSV: $(cat out.csv)"
calc bonds value --file "$dir/floppy/BONDS1.MNY" --month 3 --year 2004 --json >out.json || fail "bonds JSON $?"
python3 -c 'import json,sys; j=json.load(open(sys.argv[1])); assert j["results"]["TOTAL MINIMUM VALUE OF ALL SAVINGS BONDS"]==118.92, j' \
    out.json || fail "the bonds JSON: $(cat out.json)"
printf '"FUND1"\r\n0\r\n19.56\r\n1986,.7,1.04,21.61\r\n1987,1.65,3.17,18.37\r\n1988,1.96,.25,18.96\r\n' >FUND1.FND
calc funds analysis --file fund1 --from 1986 --to 1995 --format csv >out.csv || fail "funds CSV $?"
[[ $(tail -1 out.csv) == $'1988,3000,3865,14763,13.865\r' ]] || fail "funds CSV: $(cat out.csv)"
calc funds analysis --file FUND1 --from 1985 --to 1988 >out.txt 2>err.txt
[[ $? == 1 && $(cat err.txt) == "START YEAR NOT FOUND" ]] || fail "start year: $(cat err.txt)"
# A bad data file: one line with its number, status 1, the file unchanged
# byte for byte; a missing one is not made.
printf '"A",100,3,1999\r\n"B",1O0,5,2003\r\n' >BAD.MNY
cp BAD.MNY bad.mny.orig
calc bonds value --file BAD --month 3 --year 2004 >out.txt 2>err.txt
status=$?
[[ $status == 1 ]] || fail "a bad bond file: exit status $status"
[[ $(wc -l <err.txt) == 1 ]] && grep -q "^pennywit: .*(error 13): BAD.MNY" err.txt || fail "a bad bond file said: $(cat err.txt)"
cmp -s BAD.MNY bad.mny.orig || fail "the bad bond file was changed"
cmp -s floppy/BONDS1.MNY bonds1.mny.orig || fail "the bond file was changed"
calc bonds value --file NOPE --month 3 --year 2004 >out.txt 2>err.txt
[[ $? == 1 ]] && grep -q "^pennywit: file not found (error 53)" err.txt || fail "a missing bond file said: $(cat err.txt)"
[[ ! -e NOPE.MNY ]] || fail "a missing bond file was made"
calc bonds value --file BONDS1 --month 13 --year 2004 >/dev/null 2>err.txt
[[ $? == 2 ]] && grep -qF -- "--month: '13'" err.txt || fail "month 13 said: $(cat err.txt)"
rm -r floppy BAD.MNY bad.mny.orig bonds1.mny.orig FUND1.FND
# Fixed, tax and periodic: the screens' answer lines, the schedule's CSV,
# the comparison's figures in JSON.
calc fixed value --compounding daily --amount 10000 --years 5 --rate 7.35 >out.txt || fail "fixed value $?"
[[ $(cat out.txt) == "Value of Investment at Maturity  = \$ 14440.65 " ]] || fail "fixed value: $(cat out.txt)"
calc fixed schedule --compounding annually --amount 25000 --years 6 --rate 12.25 --format csv >out.csv ||
    fail "fixed schedule CSV $?"
python3 - out.csv <<'PY' || fail "the fixed schedule's CSV: $(cat out.csv)"
import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline="")))
assert rows[0] == ["END OF YEAR", "INVESTMENT VALUE", "INTEREST EARNED"], rows[0]
assert rows[1] == ["1", "28062.50", "3062.50"] and rows[6] == ["6", "50010.11", "5457.67"], rows
assert len(rows) == 7, rows
PY
calc tax --amount 10000 --years 5 --bracket 28 --taxed-rate 9 --taxed-compounding daily \
    --deferred-rate 8.25 --deferred-compounding quarterly --free-rate 6.5 --free-compounding semiannually \
    --json >out.json || fail "tax $?"
python3 - out.json <<'PY' || fail "the tax comparison's JSON: $(cat out.json)"
import json, sys
j = json.load(open(sys.argv[1]))
assert j["calculation"] == "tax", j
assert j["results"] == {"fully-taxed": 13881.7, "tax-deferred": 13630.7, "tax-free": 13768.94}, j
assert j["inputs"]["taxed-compounding"] == "daily" and j["inputs"]["bracket"] == 28, j
PY
calc periodic rate --deposits quarterly --compounding semiannually --goal 75000 --deposit 1000 --years 12 \
    >out.txt || fail "periodic rate $?"
[[ $(cat out.txt) == "Interest Required to Reach Goal(%) =  6.95 " ]] || fail "periodic rate: $(cat out.txt)"
calc periodic schedule --deposits annually --compounding monthly --deposit 2000 --years 20 --rate 7.81 --json \
    >sched.json || fail "periodic schedule JSON $?"
python3 - sched.json <<'PY' || fail "the periodic schedule's JSON"
import json, sys
j = json.load(open(sys.argv[1]))
assert j["table"]["columns"] == ["END OF YEAR", "VALUE OF INVESTMENTS", "INTEREST EARNED"], j["table"]
assert j["table"]["rows"][:3] == [[1, 2161.91, 161.91], [2, 4498.85, 336.94], [3, 7024.98, 526.13]], j["table"]
assert len(j["table"]["rows"]) == 20, j["table"]
PY
calc periodic rate --deposits quarterly --compounding semiannually --goal 75000 --deposit 0 --years 12 \
    >out.txt 2>err.txt
status=$?
[[ $status == 1 && ! -s out.txt ]] || fail "periodic rate without deposits: status $status, $(cat out.txt)"
[[ $(cat err.txt) == "*** NO RATE CAN BE FOUND FOR THESE INPUTS ***" ]] || fail "no rate said: $(cat err.txt)"
calc fixed years --compounding annually --goal 0 --amount 15000 --rate 9.85 >out.txt 2>err.txt
status=$?
[[ $status == 1 ]] || fail "fixed years of a goal of 0: status $status"
[[ $(cat err.txt) == "pennywit: division by zero (error 11)" ]] || fail "a goal of 0 said: $(cat err.txt)"
calc periodic value --deposits fortnightly --compounding daily --deposit 200 --years 7 --rate 9.5 \
    >/dev/null 2>err.txt
[[ $? == 2 ]] || fail "an unknown deposit frequency is not status 2"
grep -q -- "--deposits" err.txt || fail "an unknown deposit frequency is not named: $(cat err.txt)"

calc --help >out.txt || fail "calc --help exit status $?"
grep -q "loan" out.txt || fail "calc --help does not name the loans"
calc loan payment --help >out.txt || fail "loan payment --help exit status $?"
grep -q -- "--rate PERCENT" out.txt || fail "loan payment --help does not name --rate"
[[ $(head -1 out.txt) == "usage: pennywit calc loan payment --rate PERCENT --amount DOLLARS --years YEARS" ]] ||
    fail "loan payment --help's usage: $(head -2 out.txt)"
calc loan --help >out.txt || fail "loan --help exit status $?"
grep -qx "  loan payment --rate PERCENT --amount DOLLARS --years YEARS" out.txt ||
    fail "loan --help does not list the loan payment's inputs"
"$PENNYWIT" --help </dev/null | grep -q "pennywit calc" || fail "pennywit --help does not name calc"
calc >out.txt || fail "calc exit status $?"
grep -qx "interval --from MM-DD-YYYY --to MM-DD-YYYY" out.txt || fail "calc does not list the interval"
# The bash completion takes its words from the list calc prints.
completion=$(dirname "$0")/../../packaging/pennywit.bash-completion
if [[ -f /usr/share/bash-completion/bash_completion ]]; then
    words=$(PATH="$(dirname "$PENNYWIT"):$PATH" bash -c '
        source /usr/share/bash-completion/bash_completion
        source "$1"; shift
        COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
        _pennywit; echo "${COMPREPLY[*]}"' _ "$completion" pennywit calc loan payment --r)
    [[ $words == "--rate" ]] || fail "completion of --r: '$words'"
    words=$(PATH="$(dirname "$PENNYWIT"):$PATH" bash -c '
        source /usr/share/bash-completion/bash_completion
        source "$1"; shift
        COMP_WORDS=("$@" ""); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMP_LINE="$* "; COMP_POINT=${#COMP_LINE}
        _pennywit; echo "${COMPREPLY[*]}"' _ "$completion" pennywit calc)
    [[ $words == "annuity bonds fixed funds interval loan periodic retirement tax --help" ]] || fail "completion of the categories: '$words'"
    words=$(PATH="$(dirname "$PENNYWIT"):$PATH" bash -c '
        source /usr/share/bash-completion/bash_completion
        source "$1"; shift
        COMP_WORDS=("$@" ""); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMP_LINE="$* "; COMP_POINT=${#COMP_LINE}
        _pennywit; echo "${COMPREPLY[*]}"' _ "$completion" pennywit calc periodic value --deposits)
    [[ $words == "annually semiannually quarterly monthly biweekly weekly" ]] ||
        fail "completion of --deposits: '$words'"
fi

# calc made no printer file and no other file.
[[ $(ls | sort | tr '\n' ' ') == "err.txt loop.txt monthly.txt out.csv out.json out.txt sched.json " ]] ||
    fail "calc left files: $(ls)"
echo "ok"
