# Sourced by the project's scripts: a Wine prefix of the build's own, run as a Russian
# Windows, a persistent wineserver and, on request, a private Xvfb display. Call
# wine_stop when done.

# Wine takes its code pages, its system and fixed fonts and its system texts from the
# Unix locale: under a Russian one it is a Russian Windows (ANSI code page 1251, the
# Cyrillic fonts of fonts-wine), whatever locale the caller has; and UTF-8 lets it name
# Cyrillic Unix files. A system without that locale gets one of the build's own, made
# from the data of Debian's locales package; the system's own locales stay untouched.
wine_locale() {
  local build=$1 made
  unset LANGUAGE
  if [ "$(env -u LOCPATH LC_ALL=ru_RU.UTF-8 locale charmap 2>/dev/null)" = UTF-8 ]; then
    unset LOCPATH
  else
    export LOCPATH="$build/locale"
    if [ ! -d "$LOCPATH/ru_RU.UTF-8" ]; then
      echo "Making the ru_RU.UTF-8 locale in $LOCPATH ..."
      made=$(mktemp -d "$build/locale.XXXXXX")
      localedef -i ru_RU -f UTF-8 "$made/ru_RU.UTF-8" >/dev/null 2>&1 || true
      mkdir -p "$LOCPATH" && mv "$made/ru_RU.UTF-8" "$LOCPATH/" 2>/dev/null || true
      rm -rf "$made"
    fi
    if [ "$(LC_ALL=ru_RU.UTF-8 locale charmap 2>/dev/null)" != UTF-8 ]; then
      echo "Cannot make the ru_RU.UTF-8 locale in $LOCPATH (localedef, Debian package locales)" >&2
      return 1
    fi
  fi
  export LANG=ru_RU.UTF-8
  export LC_ALL=ru_RU.UTF-8
}

# The environment of the build's prefix, and the prefix itself when it is new; starts no
# server, so a build step can run one program and be done.
wine_prepare() {
  local build
  build=$(cd "$1" && pwd)
  export WINEPREFIX="$build/wineprefix"
  export WINEDEBUG=-all
  # Keeps the first boot of a new prefix from offering runtime installers in a dialog.
  export WINEDLLOVERRIDES="mscoree,mshtml="

  # Build steps run in parallel: one of them makes the locale and the prefix, the others
  # wait for it.
  exec 9>"$build/wineprefix.lock"
  flock 9
  wine_locale "$build" || { exec 9>&-; return 1; }
  (
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      echo "Preparing the Wine prefix in $WINEPREFIX ..."
      wineboot --init >/dev/null 2>&1 || true
      wineserver -w
      # Without a window manager Wine waits 2 s whenever a managed window closes.
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
      wineserver -w
    fi
  )
  wine_fonts
  exec 9>&-
}

# Wine's own fonts (Debian's fonts-wine) where Windows keeps its fonts: in the Fonts folder
# of the Windows folder, where Wine looks first. Debian's Wine 8 looks for them beside its
# data folder rather than in it, and without them it draws the system and fixed fonts with
# whatever fontconfig finds.
# All but Courier: fonts-wine has no Cyrillic Fixedsys, so under code page 1251 the stock
# fixed font asks for Courier, whose Cyrillic lowercase is cursive (п drawn as n, т as m),
# where a Russian Windows draws upright Fixedsys. With Courier left out, Wine replaces the
# face by GNU Unifont (Debian's fonts-unifont): upright, 8 pixels wide and drawn as a
# bitmap is, as Fixedsys. Checked every time, so a prefix made before is brought along.
wine_fonts() {
  local fonts="$WINEPREFIX/drive_c/windows/Fonts" font
  mkdir -p "$fonts"
  rm -f "$fonts"/cour*
  for font in /usr/share/wine/fonts/*; do
    case ${font##*/} in cour*) continue ;; esac
    [ -e "$font" ] && [ ! -e "$fonts/${font##*/}" ] && ln -sf "$font" "$fonts/"
  done
  [ -e "$fonts/unifont.otf" ] || ln -sf /usr/share/fonts/opentype/unifont/unifont.otf "$fonts/"
  if ! grep -q '^"Courier"="Unifont"' "$WINEPREFIX/user.reg" 2>/dev/null; then
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Courier /t REG_SZ /d Unifont /f >/dev/null 2>&1
    wineserver -w
  fi
  return 0
}

wine_setup() {
  wine_prepare "$1" || return 1
  wineserver -p >/dev/null 2>&1 &
  # Wine's own background services start with the first program; start them here, away
  # from any pipe, or they would keep a caller's output pipe (CTest's) open forever.
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

# One session at a time in a build's prefix: a session ends by stopping the prefix's
# wineserver, which ends every program of another session there, and Wine's desktop
# process keeps the display of the session that started it. A second session waits for
# the first. The calling script is run again under flock, whose own process holds the
# lock: Wine's services inherit descriptors and would hold one for as long as they run.
#   wine_exclusive BUILD "$0" "$@"
wine_exclusive() {
  local build lock
  build=$(cd "$1" && pwd) || return 1
  shift
  [ "${EXAMDESK_SESSION_OF:-}" = "$build" ] && return 0
  lock="$build/wine-session.lock"
  flock -n "$lock" true || echo "Another session is using the Wine prefix of $build; waiting for it to end ..." >&2
  EXAMDESK_SESSION_OF=$build exec flock -o "$lock" "$BASH" "$@"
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
