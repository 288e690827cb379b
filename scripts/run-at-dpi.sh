#!/usr/bin/env bash
# Runs one GoogleTest program of a build under Wine (through tests/run-test-program.sh,
# which fails a program that did not run to its end) as a system of another DPI would: in a
# prefix of its own whose HKCU\Control Panel\Desktop LogPixels is that DPI, so that the
# build's own prefix, which the other tests share, stays at 96 DPI. Wine reads the value
# when a program starts; the program learns the DPI it should see from EXAMDESK_TEST_DPI.
# Called by CTest, within scripts/run-tests.sh: the display and the locale come from there.
#   run-at-dpi.sh BUILD DPI PROGRAM [ARGUMENTS...]
set -euo pipefail
build=$(cd "$1" && pwd)
dpi=$2
shift 2
base="$build/wineprefix"
prefix="$build/wineprefix-dpi$dpi"

# Made anew from the build's prefix on every run: its registry copied, its C: drive linked
# file by file (which takes no time and no room), so nothing of an earlier run stays.
rm -rf "$prefix"
mkdir -p "$prefix"
# Debian's Wine names the folder of a prefix's server in the prefix's file "wineserver",
# made by the first program or server to start: the server and the first program below
# would make it at once, and the loser ends at once, asking to be run again. The build's
# prefix has one already; its server's own folder in there is the prefix's.
cp -a "$base/dosdevices" "$base/system.reg" "$base/user.reg" "$base/userdef.reg" "$base/.update-timestamp" "$prefix/"
[ -e "$base/wineserver" ] && cp -a "$base/wineserver" "$prefix/"
cp -al "$base/drive_c" "$prefix/drive_c"

export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" EXAMDESK_TEST_DPI="$dpi"
stop() { wineserver -k >/dev/null 2>&1 || true; rm -rf "$prefix"; }
trap stop EXIT
wineserver -p >/dev/null 2>&1 &
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
"$(dirname "$0")/../tests/run-test-program.sh" "$@"
