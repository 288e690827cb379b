#!/usr/bin/env bash
# Runs the test programs of a build under Wine, on a private Xvfb display; further
# arguments go to CTest (for example -R xml_tests).
set -uo pipefail
build=${1:-build}
shift || true
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"

trap wine_stop EXIT
# The display first: Wine's desktop process starts with the first program and keeps the
# display it found, so started without one, no test program can open a window.
xvfb_start || exit 1
wine_setup "$build"

cd "$build" && ctest --output-on-failure --timeout 900 -j "$(nproc)" "$@"
