# Sourced by the project's scripts: a Wine prefix of the build's own, a persistent
# wineserver and, on request, a private Xvfb display. Call wine_stop when done.

# The environment of the build's prefix, and the prefix itself when it is new; starts no
# server, so a build step can run one program and be done.
wine_prepare() {
  local build
  build=$(cd "$1" && pwd)
  export WINEPREFIX="$build/wineprefix"
  export WINEDEBUG=-all
  # Keeps the first boot of a new prefix from offering runtime installers in a dialog.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  # Wine names Unix files in the locale's character set; Cyrillic names need UTF-8.
  export LANG=C.UTF-8
  export LC_ALL=C.UTF-8

  # Build steps run in parallel: one of them prepares the prefix, the others wait for it.
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      echo "Preparing the Wine prefix in $WINEPREFIX ..."
      wineboot --init >/dev/null 2>&1 || true
      wineserver -w
      # Without a window manager Wine waits 2 s whenever a managed window closes.
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
      wineserver -w
    fi
  ) 9>"$build/wineprefix.lock"
}

wine_setup() {
  wine_prepare "$1"
  # A build step's Wine (packing the samples) outlives its program for a few seconds, and
  # its desktop has no display: a session that joined it could open no window. A server
  # that stays longer belongs to another session of this build, which is joined as before.
  timeout 30 wineserver -w >/dev/null 2>&1 || true
  wineserver -p >/dev/null 2>&1 &
  # Wine's own background services start with the first program; start them here, away
  # from any pipe, or they would keep a caller's output pipe (CTest's) open forever.
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

# A private display, then the build's Wine, both stopped when the calling script ends.
# The display comes first: Wine's desktop process starts with the first program and keeps
# the display it found, so started without one, no program could open a window.
wine_session() {
  trap wine_stop EXIT
  xvfb_start || return 1
  wine_setup "$1"
}

xvfb_start() {
  local fdfile
  fdfile=$(mktemp)
  Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$fdfile" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 1 100); do
    [ -s "$fdfile" ] && break
    sleep 0.1
  done
  [ -s "$fdfile" ] || { echo "Xvfb did not start" >&2; rm -f "$fdfile"; return 1; }
  export DISPLAY=":$(head -n1 "$fdfile")"
  rm -f "$fdfile"
}

wine_stop() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
}
