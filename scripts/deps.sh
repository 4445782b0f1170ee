#!/usr/bin/env bash
# Makes sure the Debian packages the build and tests need are present.
# As root it installs what is missing; otherwise it names it in one line.
set -euo pipefail
# Build: the compiler, ncursesw, libharu (PDF printing). Tests: GoogleTest,
# tmux, poppler-utils (pdfinfo, pdftotext), man-db (man --warnings), and for
# the Debian package dpkg-dev (dpkg-shlibdeps), file and lintian.
need=(cmake g++ make pkg-config libncurses-dev libhpdf-dev googletest libgtest-dev tmux
      poppler-utils man-db dpkg-dev file lintian)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq </dev/null
  apt-get install -y -qq "${missing[@]}" </dev/null >/dev/null
else
  echo "missing Debian packages: ${missing[*]} (install them with: sudo apt-get install ${missing[*]})" >&2
  exit 1
fi
