#!/usr/bin/env bash
# Runs the test programs of a build under Wine, on a private Xvfb display; further
# arguments go to CTest (for example -R xml_tests).
set -uo pipefail
build=${1:-build}
shift || true
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"

wine_exclusive "$build" "$0" "$build" "$@" || exit 1
wine_session "$build" || exit 1

cd "$build" && ctest --output-on-failure --timeout 900 -j "$(nproc)" "$@"
