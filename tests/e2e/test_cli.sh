#!/usr/bin/env bash
# The command line: --help and --version print and exit 0; an unknown
# option or a missing value is one line on standard error and status 2.
set -uo pipefail
PENNYWIT=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$("$PENNYWIT" --help </dev/null) || fail "--help exit status $?"
grep -q -- "--printer" <<<"$out" || fail "--help does not name --printer"
grep -q "PRINTER.TXT" <<<"$out" || fail "--help does not name the default printer file"
grep -q -- "--paper SIZE" <<<"$out" || fail "--help does not name --paper"
grep -q -- "--no-charts" <<<"$out" || fail "--help does not name --no-charts"

out=$("$PENNYWIT" --version </dev/null) || fail "--version exit status $?"
[[ $out == "pennywit 3.0" ]] || fail "--version printed '$out'"

# --no-charts takes no value.
for args in "--bogus" "--printer" "-x" "--paper legal" "--paper" "--no-charts=yes"; do
    # shellcheck disable=SC2086
    err=$("$PENNYWIT" $args 2>&1 >/dev/null </dev/null)
    status=$?
    [[ $status == 2 ]] || fail "'$args' exit status $status"
    [[ $(wc -l <<<"$err") == 1 ]] || fail "'$args' printed more than one line: $err"
    grep -q "usage: pennywit" <<<"$err" || fail "'$args' gave no usage: $err"
done
# A printer target that names nothing would lose every report.
for target in "" "|" "|  " "   "; do
    for form in split joined; do
        if [[ $form == split ]]; then
            err=$("$PENNYWIT" --printer "$target" 2>&1 >/dev/null </dev/null)
        else
            err=$("$PENNYWIT" "--printer=$target" 2>&1 >/dev/null </dev/null)
        fi
        status=$?
        [[ $status == 2 ]] || fail "--printer '$target' ($form) exit status $status"
        [[ $(wc -l <<<"$err") == 1 ]] || fail "--printer '$target' printed more than one line: $err"
        grep -q "usage: pennywit" <<<"$err" || fail "--printer '$target' gave no usage: $err"
    done
done
# A printer file that cannot be written is refused at start, in one line
# that names it and the reason, rather than after a schedule is typed in.
scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
touch "$scratch/plain"
mkdir "$scratch/locked"
chmod 0500 "$scratch/locked"
cases=("/nonexistent/out.pdf|/nonexistent: No such file or directory"
    "$scratch/missing/PRINTER.TXT|$scratch/missing: No such file or directory"
    "$scratch/plain/plan.csv|$scratch/plain: Not a directory"
    "$scratch|$scratch: Is a directory")
# Permissions do not hold for root.
[[ $(id -u) == 0 ]] || cases+=("$scratch/locked/plan.xlsx|$scratch/locked: Permission denied")
for c in "${cases[@]}"; do
    target=${c%%|*} reason=${c#*|}
    err=$("$PENNYWIT" --printer "$target" 2>&1 >/dev/null </dev/null)
    status=$?
    [[ $status == 2 ]] || fail "--printer '$target' exit status $status"
    [[ $err == "pennywit: cannot print to $target: $reason" ]] || fail "--printer '$target' said: $err"
done
echo "ok"
