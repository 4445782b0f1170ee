#!/usr/bin/env bash
# Makes sure the Debian packages the build and tests need are present.
# As root it installs what is missing; otherwise it names it in one line.
# Build: the compiler, ncursesw, libharu (PDF printing), libxlsxwriter
# (workbooks), libqpdf and minizip (a long run's documents in parts).
# Tests: GoogleTest, tmux, poppler-utils (pdfinfo, pdftotext),
# python3-openpyxl (reads the workbooks back), man-db (man --warnings),
# valgrind (the memory check of the start-up journey), and for the Debian
# package dpkg-dev (dpkg-shlibdeps), file and lintian.
# clang (with libFuzzer and the sanitizer runtimes) is only for the fuzz
# targets: without it they only replay their corpus, so it is never a
# reason to stop.
set -euo pipefail
need=(cmake g++ make pkg-config libncurses-dev libhpdf-dev libxlsxwriter-dev libqpdf-dev libminizip-dev zlib1g-dev googletest libgtest-dev
      tmux poppler-utils python3-openpyxl man-db dpkg-dev file lintian valgrind libcli11-dev nlohmann-json3-dev)
optional=(clang)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing_of() { local p; for p in "$@"; do installed "$p" || echo "$p"; done; }

install() {
    export DEBIAN_FRONTEND=noninteractive
    if [[ -z ${updated:-} ]]; then apt-get update -qq </dev/null; updated=1; fi
    apt-get install -y -qq "$@" </dev/null >/dev/null
}

mapfile -t missing < <(missing_of "${need[@]}")
mapfile -t extra < <(missing_of "${optional[@]}")
if [[ $(id -u) -ne 0 ]]; then
    if [[ ${#missing[@]} -gt 0 ]]; then
        echo "missing Debian packages: ${missing[*]} (install them with: sudo apt-get install ${missing[*]})" >&2
        exit 1
    fi
    [[ ${#extra[@]} -eq 0 ]] || echo "not installed: ${extra[*]} (the fuzz targets only replay their corpus without it)" >&2
    exit 0
fi
[[ ${#missing[@]} -eq 0 ]] || install "${missing[@]}"
[[ ${#extra[@]} -eq 0 ]] || install "${extra[@]}" ||
    echo "could not install ${extra[*]}: the fuzz targets only replay their corpus" >&2

# libFuzzer and the sanitizer runtimes come in their own package, named
# after clang's major version.
if command -v clang++ >/dev/null; then
    major=$(clang++ --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
    rt=libclang-rt-$major-dev
    if [[ -n $major ]] && ! installed "$rt"; then
        install "$rt" 2>/dev/null || echo "could not install $rt: the fuzz targets only replay their corpus" >&2
    fi
fi
exit 0
