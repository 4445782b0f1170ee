#!/usr/bin/env bash
# Printing to a PDF document and to a command. The same loan schedules go
# to a text file and to a PDF: the PDF has as many pages as the text has
# between its form feeds, and its text comes back line for line; with its
# chart pages it has one more after each schedule, the rest unchanged. The
# document is complete after each report; a full disk shows the printer
# error screen and keeps the earlier reports; a command that exits non-zero
# (a stand-in for lp) shows it too.
source "$(dirname "$0")/lib.sh" "$@"
command -v pdfinfo >/dev/null && command -v pdftotext >/dev/null ||
    { echo "pdfinfo and pdftotext (poppler-utils) are needed" >&2; exit 2; }

WORK=$E2E_DIR/work
mkdir -p "$WORK" "$E2E_DIR/bin"
MENU_KEYS="[F1] HELP  [F2] INTRV CALC.  [F4] DOS  [ESC] Main Menu"

back_at_schedule() {
    wait_for "$MENU_KEYS"
    wait_colour 20 3 1/7
}

quit() {
    tm send-keys Escape
    wait_for "[ESC] Terminates"
    tm send-keys Escape
    wait_exit 0
}

pdf_pages() { pdfinfo "$1" 2>/dev/null | sed -n 's/^Pages: *//p'; }
pdf_size() { pdfinfo "$1" 2>/dev/null | sed -n 's/^Page size: *\([0-9.]* x [0-9.]*\) pts.*/\1/p'; }

# Both forms as pages of lines: "<page>" before each page, blanks at line
# ends and empty lines at page ends dropped, the date as DATE.
normalise() {
    sed -E 's/ +$//; s/[01][0-9]-[0-3][0-9]-[0-9]{4}$/DATE/' | awk '
        function flush() { if (n || started) { print "<page>"; for (i = 1; i <= last; i++) print buf[i] } n = 0; last = 0; started = 0 }
        /^\f$/ { started = 1; flush(); next }
        { buf[++n] = $0; if ($0 != "") last = n; started = 1 }
        END { if (last) flush() }'
}
text_pages() { sed 's/\r$//' "$1" | normalise; }
# pdftotext ends each page with a form feed; the columns of Courier are 6
# points wide, and Letter pages have 11 columns of margin.
# Of the pages FIRST-LAST given after the file, or of all of them.
pdf_text() {
    local file=$1 range
    shift
    [[ $# -gt 0 ]] || set -- 1-$(pdf_pages "$file")
    for range; do pdftotext -layout -fixed 6 -f "${range%-*}" -l "${range#*-}" "$file" -; done |
        sed 's/\f/\n\f\n/g' | sed 's/^ \{11\}//' | normalise
}

# 1. Both schedules to a text file.
with_options to-text --printer "$WORK/report.txt"
start_app xterm-256color
to_loan_schedule
loan_schedule_to_printer 1
back_at_schedule
loan_schedule_to_printer 2
back_at_schedule
quit
text_page_count=$(grep -c '^<page>$' <(text_pages "$WORK/report.txt"))
# 1 page of annual summary, 10 of monthly schedule (three years a page).
expect_eq "pages of the text file" "$text_page_count" 11

# 2. The same to a PDF that an earlier run left; Letter paper; without
# the chart pages, the PDF's pages are the text file's.
echo "an earlier run's file" >"$WORK/report.pdf"
with_options to-pdf --printer "$WORK/report.pdf" --no-charts
start_app xterm-256color
to_loan_schedule
loan_schedule_to_printer 1
back_at_schedule
# Complete after the first report, the earlier file replaced.
expect_eq "pages after the first report" "$(pdf_pages "$WORK/report.pdf")" 1
expect_eq "paper" "$(pdf_size "$WORK/report.pdf")" "612 x 792"
loan_schedule_to_printer 2
back_at_schedule
quit
expect_eq "pages of the PDF" "$(pdf_pages "$WORK/report.pdf")" "$text_page_count"
diff <(text_pages "$WORK/report.txt") <(pdf_text "$WORK/report.pdf") >"$E2E_DIR/diff" ||
    fail "the PDF's text differs from the text file: $(head -20 "$E2E_DIR/diff")"
grep -q "1992         5238.19            250.25         49749.68" <(pdf_text "$WORK/report.pdf") ||
    fail "the first year is not in the PDF"
ls -A "$WORK" | grep -q '^\.' && fail "a temporary file was left: $(ls -A "$WORK")"

# 2b. With its chart pages: one after each schedule's text (page 2 after
# the summary's one page, page 13 after the monthly schedule's ten), drawn
# as lines, not pictures; taken out, the rest is the text, page for page.
with_options to-pdf-charts --printer "$WORK/charts.pdf"
start_app xterm-256color
to_loan_schedule
loan_schedule_to_printer 1
back_at_schedule
expect_eq "pages after the first report with its chart" "$(pdf_pages "$WORK/charts.pdf")" 2
loan_schedule_to_printer 2
back_at_schedule
quit
expect_eq "pages of the PDF with charts" "$(pdf_pages "$WORK/charts.pdf")" $((text_page_count + 2))
for at in 2:year 13:month; do
    page=$(pdftotext -f "${at%%:*}" -l "${at%%:*}" "$WORK/charts.pdf" -)
    for want in "LOAN SCHEDULE" "Balance due by ${at#*:}" "Interest and principal paid by ${at#*:}" \
        "BALANCE DUE (\$)" "AMOUNT (\$)" '$50,000' "INTEREST PAID" "PRINCIPAL PAID"; do
        grep -qF "$want" <<<"$page" || fail "chart page ${at%%:*} has no '$want': $(head -c 300 <<<"$page")"
    done
done
if command -v pdfimages >/dev/null; then
    expect_eq "pictures in the PDF" "$(pdfimages -list "$WORK/charts.pdf" | tail -n +3 | wc -l)" 0
fi
diff <(pdf_text "$WORK/report.pdf") <(pdf_text "$WORK/charts.pdf" 1-1 3-12) >"$E2E_DIR/diff" ||
    fail "the text pages differ with charts: $(head -20 "$E2E_DIR/diff")"
rm "$WORK/charts.pdf"

# 3. A4, on a small file system that fills up: the printer-error screen,
# the first report kept; once there is room, any key prints it again.
SMALL=$E2E_DIR/small
mkdir -p "$SMALL"
if [[ $(id -u) == 0 ]] && mount -t tmpfs -o size=64k tmpfs "$SMALL" 2>/dev/null; then
    on_exit 'umount -l "$SMALL"'
    with_options to-a4 --paper a4 --printer "$SMALL/report.pdf" --no-charts
    start_app xterm-256color
    to_loan_schedule
    loan_schedule_to_printer 1
    back_at_schedule
    expect_eq "A4 paper" "$(pdf_size "$SMALL/report.pdf")" "595.276 x 841.89"
    dd if=/dev/zero of="$SMALL/filler" bs=1k 2>/dev/null || true
    loan_schedule_to_printer 1
    wait_for "PRINTER ERROR"
    wait_for "Strike any key when error has been corrected."
    expect_eq "pages kept" "$(pdf_pages "$SMALL/report.pdf")" 1
    rm "$SMALL/filler"
    tm send-keys Space
    # The recovery starts the menu over on its first line.
    wait_for "$MENU_KEYS"
    wait_colour 6 3 1/7
    expect_eq "pages after the restart" "$(pdf_pages "$SMALL/report.pdf")" 2
    quit
else
    echo "no small file system could be mounted: full-disk journey skipped"
fi

# 4. A command as the printer: a stand-in lp that keeps its job, then one
# that fails.
mkdir -p "$E2E_DIR/lpbin"
cat >"$E2E_DIR/lpbin/lp" <<EOF
#!/bin/sh
if [ -e "$E2E_DIR/lp-fails" ]; then cat >/dev/null; echo "lp: The printer or class does not exist." >&2; exit 1; fi
cat >"$E2E_DIR/lp-job"
EOF
chmod +x "$E2E_DIR/lpbin/lp"
export PATH="$E2E_DIR/lpbin:$PATH"
with_options to-lp --printer '|lp'
start_app xterm-256color
to_loan_schedule
loan_schedule_to_printer 1
back_at_schedule
# The job ends at its form feed: a line end after it would be a blank page.
expect_eq "line ends lp got" "$(wc -l <"$E2E_DIR/lp-job")" 41
expect_eq "last byte lp got" "$(tail -c 1 "$E2E_DIR/lp-job" | od -An -tx1 | tr -d ' ')" 0c
touch "$E2E_DIR/lp-fails"
loan_schedule_to_printer 1
wait_for "PRINTER ERROR"
# lp's own reason, below the screen's texts.
wait_for "lp: The printer or class does not exist."
# Esc then Enter abandons the report: the main menu.
tm send-keys Escape Enter
wait_for "[ESC] Terminates"
tm send-keys Escape
wait_exit 0
echo "ok"
