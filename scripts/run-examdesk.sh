#!/usr/bin/env bash
# Starts Examdesk.exe from the program folder of a build under Wine, on $DISPLAY.
set -uo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  echo "No X display: set DISPLAY, or run it on a virtual one with: xvfb-run -a make run" >&2
  exit 1
fi
. "$here/wine-env.sh"
wine_exclusive "$build" "$0" "$build" || exit 1
trap wine_stop EXIT
wine_setup "$build" || exit 1
cd "$build/dist" && wine ./Examdesk.exe
