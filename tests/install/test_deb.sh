#!/usr/bin/env bash
# The Debian package: cpack builds it with dependencies taken from the
# linked libraries (curses among them) and suggests the print client;
# lintian, pedantic, finds no error, warning, override or hardening tag in
# it; the programs carry the hardening; unpacked into a scratch
# root with dpkg-deb -x, its calculator starts and F1 finds its viewer;
# dpkg installs it into a scratch root and removes every file again.
#   test_deb.sh BUILD_DIR PENNYWIT TOPICVUE
BUILD=$(realpath "$1")
shift
source "$(dirname "$0")/../e2e/lib.sh" "$@"
source "$(dirname "$0")/journey.sh"
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (scripts/deps.sh installs it)" >&2; exit 2; }
done

cpack --config "$BUILD/CPackConfig.cmake" -B "$E2E_DIR/pkg" >"$E2E_DIR/cpack.log" 2>&1 ||
    fail "cpack: $(tail -20 "$E2E_DIR/cpack.log")"
deb=$(echo "$E2E_DIR"/pkg/pennywit_*.deb)
[[ -f $deb ]] || fail "no package: $(ls "$E2E_DIR/pkg")"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libhpdf libxlsxwriter libstdc++6 libncursesw6 libtinfo6; do
    grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
expect_eq "Suggests" "$(dpkg-deb -f "$deb" Suggests)" "cups-client"

# lintian exits non-zero on an error; the tags are listed either way.
status=0
lintian -EvIL +pedantic --tag-display-limit 0 "$deb" >"$E2E_DIR/lintian.log" 2>&1 || status=$?
grep -qE '^(E|W|O):|hardening' "$E2E_DIR/lintian.log" && status=1
[[ $status == 0 ]] || fail "lintian: $(cat "$E2E_DIR/lintian.log")"

ROOT=$E2E_DIR/root
dpkg-deb -x "$deb" "$ROOT"
for f in usr/bin/pennywit usr/libexec/pennywit/TOPICVUE usr/libexec/pennywit/pennywit-pdf usr/share/man/man1/pennywit.1.gz usr/share/doc/pennywit/copyright; do
    [[ -f $ROOT/$f ]] || fail "not in the package: $f"
done
# Position-independent, relocations read-only at start, linked against the
# shared C library; the licence travels with it.
for f in usr/bin/pennywit usr/libexec/pennywit/TOPICVUE usr/libexec/pennywit/pennywit-pdf; do
    flags=$(readelf -dW "$ROOT/$f")
    grep -q 'FLAGS_1.*NOW.*PIE' <<<"$flags" && grep -q 'NEEDED.*libc\.so' <<<"$flags" || fail "$f is linked: $flags"
    readelf -lW "$ROOT/$f" | grep -q GNU_RELRO || fail "$f has no read-only relocations"
done
grep -q '^License: Expat' "$ROOT/usr/share/doc/pennywit/copyright" || fail "no licence in the copyright file"
help_journey "$ROOT/usr/bin/pennywit"

# dpkg -i and -r, in a root of its own (which has none of the libraries, so
# their dependencies are waived there).
DROOT=$E2E_DIR/dpkg-root
mkdir -p "$DROOT/var/lib/dpkg/info" "$DROOT/var/lib/dpkg/updates"
touch "$DROOT/var/lib/dpkg/status"
dpkg_here() { dpkg --root="$DROOT" --log="$E2E_DIR/dpkg.log" --force-depends "$@" >>"$E2E_DIR/dpkg.out" 2>&1; }
dpkg_here -i "$deb" || fail "dpkg -i: $(cat "$E2E_DIR/dpkg.out")"
[[ -x $DROOT/usr/bin/pennywit && -x $DROOT/usr/libexec/pennywit/TOPICVUE ]] || fail "dpkg -i installed: $(find "$DROOT/usr")"
dpkg_here -r pennywit || fail "dpkg -r: $(cat "$E2E_DIR/dpkg.out")"
[[ ! -e $DROOT/usr ]] || fail "left after dpkg -r: $(find "$DROOT/usr" -type f)"
echo "ok"
