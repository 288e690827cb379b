#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the screenshots need;
# does nothing when all of them are present.
set -euo pipefail

# fonts-wine: Wine's own system and fixed-pitch fonts, as on Windows; fonts-unifont: the
# fixed font's upright Cyrillic letters in Wine (wine-env.sh); locales: the data
# from which the scripts make a Russian locale when the system has none (wine-env.sh);
# chromium and python3: the gradebook's page and Testpack's page for paper are checked in
# a real browser, and printed to PDF, whose sheets poppler-utils' pdftotext reads back
# and pdftoppm turns into pictures; e2fsprogs: chattr, with
# which the tests keep a folder or a file from writing (ImmutableEntry); nsis, pandoc and
# python3: the release's setup program, its guide as web pages, and its zip; xdotool: the
# keys that walk the setup's pages for their pictures (make screenshots).
packages=(wine wine64 fonts-wine fonts-unifont locales mingw-w64 g++-mingw-w64-x86-64-posix xvfb xauth googletest cmake make
          x11-apps imagemagick xdotool
          chromium python3 poppler-utils e2fsprogs
          nsis pandoc)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
