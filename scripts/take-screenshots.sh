#!/usr/bin/env bash
# Runs Examdesk on the sample tests under a private Xvfb display and saves the screens
# the user guide shows as PNG pictures in docs/.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
docs="$here/../docs"
build=$(cd "$build" && pwd)
tour="$build/bin/screenshot_tour.exe"
. "$here/wine-env.sh"
wine_exclusive "$build" "$0" "$build"

folder=$(mktemp -d)
cleanup() { wine_stop; rm -rf "$folder"; }
trap cleanup EXIT
xvfb_start
wine_setup "$build"

# A program folder of its own, so that the learner's statistics land nowhere that matters.
cp "$build/dist/Examdesk.exe" "$folder/"
cp -r "$build/dist/Tests" "$folder/"
mkdir -p "$docs"
cd "$folder"
# Runs the tour with the arguments given, and saves each screen it names.
take_shots() {
  coproc TOUR { "$@"; }
  local tour_pid=$TOUR_PID word name x y w h
  while read -r word name x y w h <&"${TOUR[0]}"; do
    [ "$word" = SHOT ] || continue
    h=${h%$'\r'}
    # Without the time of taking in the file, the same screen makes the same bytes.
    xwd -root -silent | convert xwd:- -crop "${w}x${h}+${x}+${y}" +repage -strip \
      -define png:exclude-chunks=date,time "$docs/screen-$name.png"
    echo "docs/screen-$name.png"
    echo ok >&"${TOUR[1]}"
  done
  wait "$tour_pid"
}

take_shots wine "$tour"
# The editor on the same sample tests.
take_shots wine "$build/bin/editor_tour.exe"
# The test screen on a display of 144 DPI, in a prefix of that DPI of its own.
take_shots "$here/run-at-dpi.sh" "$build" 144 "$tour" high-dpi
