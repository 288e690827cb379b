#!/usr/bin/env bash
# Packs one sample test at build time with the built Testpack.exe, under the build's own
# Wine prefix: pack-sample.sh BUILD TESTPACK SOURCE TARGET. Testpack's warnings are
# shown; a refused sample fails the build.
set -uo pipefail
build=$1 testpack=$2 source=$3 target=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"
wine_prepare "$build" || exit 1

# The program sees Windows paths; Wine's Z: drive is the Unix root.
windows_path() { local path=$1; printf 'Z:%s' "${path//\//\\}"; }

# Wine's background services outlive the program for a moment: they get none of the
# build's own streams, which the build would otherwise wait on.
log=$(mktemp)
wine "$testpack" pack "$(windows_path "$source")" "$(windows_path "$target")" </dev/null >"$log" 2>&1
status=$?
# Started here without a display, the prefix's server and desktop would linger for a few
# seconds: a test run or `make run` right after the build would find them and could open
# no window.
wineserver -w
cat "$log" >&2
rm -f "$log"
exit $status
