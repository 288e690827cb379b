#!/usr/bin/env bash
# Runs the release's setup as a teacher does, in a Wine prefix of its own on a private
# Xvfb display, and saves its pages as docs/setup-*.png: the parts, the class folder and
# the end. The keys are typed with xdotool.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
docs="$here/../docs"
setup=$(ls "$build"/release/Examdesk-*-setup.exe)
. "$here/wine-env.sh"

work=$(mktemp -d "$build/setup-shots.XXXXXX")
cleanup() { wine_stop; rm -rf "$work"; }
trap cleanup EXIT
# A home of its own: Wine links the prefix's Desktop to it.
export HOME=$work/home
mkdir -p "$HOME/Desktop"
xvfb_start
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine_locale "$build"
wineboot --init >/dev/null 2>&1 || true
wineserver -w
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
wine_fonts
wineserver -p >/dev/null 2>&1 &

wine "$setup" </dev/null >/dev/null 2>&1 &
window=""
for _ in $(seq 1 300); do
  window=$(xdotool search --name "Установка Examdesk" 2>/dev/null | head -n1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "take-setup-screenshots.sh: the setup's window did not show" >&2; exit 1; }

shoot() {
  sleep 2
  import -window "$window" -strip -define png:exclude-chunks=date,time "$docs/setup-$1.png"
  echo "docs/setup-$1.png"
}
shoot parts
xdotool key --window "$window" Return 2>/dev/null || true
shoot folder
xdotool key --window "$window" Return 2>/dev/null || true
sleep 4
shoot done
xdotool key --window "$window" Return 2>/dev/null || true
