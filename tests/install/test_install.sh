#!/usr/bin/env bash
# cmake --install puts pennywit in PREFIX/bin and its viewer in
# PREFIX/libexec/pennywit (also under DESTDIR); the manual pages render without
# warnings and name the options that --help names; the installed
# calculator's F1 finds its viewer from any directory, also through a
# link; the uninstall target removes exactly what the last install put
# there (under DESTDIR too), and the folders it made, even after cpack.
#   test_install.sh BUILD_DIR PENNYWIT TOPICVUE
BUILD=$(realpath "$1")
shift
source "$(dirname "$0")/../e2e/lib.sh" "$@"
source "$(dirname "$0")/journey.sh"

uninstall() {
    cmake --build "$BUILD" --target uninstall >"$E2E_DIR/log" 2>&1 || fail "uninstall: $(cat "$E2E_DIR/log")"
}

# Under DESTDIR (relative, so taken from where the install runs): the
# staged files and the folders made for them go again.
(cd "$E2E_DIR" && DESTDIR=stage cmake --install "$BUILD" --prefix /opt/pw) >"$E2E_DIR/log" 2>&1 ||
    fail "install under DESTDIR: $(cat "$E2E_DIR/log")"
[[ -x $E2E_DIR/stage/opt/pw/bin/pennywit && -x $E2E_DIR/stage/opt/pw/libexec/pennywit/TOPICVUE ]] ||
    fail "DESTDIR install: $(find "$E2E_DIR/stage")"
uninstall
[[ ! -e $E2E_DIR/stage ]] || fail "left of the DESTDIR install: $(find "$E2E_DIR/stage")"

# A prefix that already holds an empty bin and another package's manual page.
P=$E2E_DIR/prefix
mkdir -p "$P/bin" "$P/share/man/man1"
echo other >"$P/share/man/man1/other.1"
cmake --install "$BUILD" --prefix "$P" --strip >"$E2E_DIR/log" 2>&1 || fail "install: $(cat "$E2E_DIR/log")"
for f in bin/pennywit libexec/pennywit/TOPICVUE libexec/pennywit/pennywit-pdf share/man/man1/pennywit.1.gz share/man/man1/TOPICVUE.1.gz \
         share/doc/pennywit/copyright share/doc/pennywit/changelog.gz; do
    [[ -f $P/$f ]] || fail "not installed: $f"
done
[[ -x $P/bin/pennywit && -x $P/libexec/pennywit/TOPICVUE && -x $P/libexec/pennywit/pennywit-pdf ]] ||
    fail "programs not executable"
# The PDF writer the installed calculator runs for a .pdf printer: one page
# of one line makes a one-page document.
printf 'L1\n5\nHELLO' | "$P/libexec/pennywit/pennywit-pdf" --paper=a4 >"$E2E_DIR/one.pdf" ||
    fail "the installed PDF writer failed"
if command -v pdfinfo >/dev/null; then
    expect_eq "pages of the writer's document" "$(pdfinfo "$E2E_DIR/one.pdf" | sed -n 's/^Pages: *//p')" 1
fi
# The viewer is not put on the command search path.
expect_eq "files in bin" "$(ls "$P/bin")" "pennywit"

# The manual pages: no warnings from man, and the same options as --help.
for page in pennywit TOPICVUE; do
    warnings=$(MANWIDTH=80 man --warnings -l "$P/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "man $page: $warnings"
done
options() { grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u; }
help_options=$("$P/bin/pennywit" --help | grep -E '^  -' | options)
man_options=$(MANWIDTH=200 man -l "$P/share/man/man1/pennywit.1.gz" 2>/dev/null |
    sed -n '/^OPTIONS/,/^[A-Z]/p' | grep -E '^ {7}-' | options)
[[ -n $help_options ]] || fail "no options in --help"
expect_eq "options of the manual page" "$(echo $man_options)" "$(echo $help_options)"
# Blanks squeezed: where justification widens a gap depends on the lines
# before it.
man_text=$(MANWIDTH=200 man -l "$P/share/man/man1/pennywit.1.gz" 2>/dev/null | tr -s ' ')
for text in "EXIT STATUS" "ENVIRONMENT" "TERM" "SHELL" "*.MNY" "*.FND" "'|lp'" "--paper a4" \
            "F1" "F2" "F3" "F4" "Ctrl-C and Ctrl-\\ end the program in the orderly way"; do
    grep -qF -- "$text" <<<"$man_text" || fail "the manual page does not mention '$text'"
done

# Every variable a program reads is in its ENVIRONMENT (curses reads COLUMNS
# and LINES for the calculator), and exit status 1 covers the terminal.
src=$(cd "$(dirname "$0")/../../src" && pwd)
read_vars() { grep -rhoE 'getenv\("[A-Z_]+"\)' "$@" | grep -oE '"[A-Z_]+"' | tr -d '"' | sort -u; }
for page in pennywit TOPICVUE; do
    text=$(MANWIDTH=200 man -l "$P/share/man/man1/$page.1.gz" 2>/dev/null)
    if [[ $page == pennywit ]]; then
        vars="$(read_vars --exclude-dir=helpviewer "$src") COLUMNS LINES"
    else
        vars=$(read_vars "$src/helpviewer")
    fi
    [[ -n $vars ]] || fail "no variables found in the sources of $page"
    environment=$(sed -n '/^ENVIRONMENT/,/^EXIT STATUS/p' <<<"$text")
    for var in $vars; do
        grep -qw -- "$var" <<<"$environment" || fail "man $page: ENVIRONMENT does not name $var"
    done
    status1=$(sed -n '/^EXIT STATUS/,/^EXAMPLES/p' <<<"$text" | sed -n '/^ \{7\}1 /,/^ \{7\}[02-9]/p')
    grep -q "terminal" <<<"$status1" || fail "man $page: exit status 1 does not cover the terminal"
done

# Started through a link in a directory of its own, from another one that
# holds a decoy viewer.
mkdir -p "$E2E_DIR/links" "$E2E_DIR/work"
ln -s "$P/bin/pennywit" "$E2E_DIR/links/pennywit"
printf '#!/bin/sh\ntouch "%s/decoy-ran"\n' "$E2E_DIR" >"$E2E_DIR/work/TOPICVUE"
chmod +x "$E2E_DIR/work/TOPICVUE"
help_journey "$E2E_DIR/links/pennywit"
[[ ! -e $E2E_DIR/decoy-ran ]] || fail "a viewer from the current directory was run"

# A package built since (its staging install rewrites install_manifest.txt)
# changes nothing of what the uninstall target removes.
# (A static build makes no package.)
packaged=
if [[ -f $BUILD/CPackConfig.cmake ]]; then
    cpack --config "$BUILD/CPackConfig.cmake" -B "$E2E_DIR/pkg" >"$E2E_DIR/cpack.log" 2>&1 ||
        fail "cpack: $(tail -20 "$E2E_DIR/cpack.log")"
    packaged=1
fi
uninstall
expect_eq "left in the prefix" "$(cd "$P" && find . | sort | tr '\n' ' ')" ". ./bin ./share ./share/man ./share/man/man1 ./share/man/man1/other.1 "
# What cpack staged for the package (all that install_manifest.txt now
# lists) is not touched.
if [[ -n $packaged ]]; then
    staged=$(find "$E2E_DIR/pkg/_CPack_Packages" -path '*/usr/bin/pennywit')
    [[ -n $staged && -f $(head -1 <<<"$staged") ]] || fail "the package's staged files went too"
fi
# Nothing recorded any more: a second run removes nothing and says so.
uninstall
grep -q "Nothing to remove" "$E2E_DIR/log" || fail "second uninstall: $(cat "$E2E_DIR/log")"
echo "ok"
