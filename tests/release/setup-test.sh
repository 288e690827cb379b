#!/usr/bin/env bash
# The setup a school is given, tried as a school uses it, in a Wine prefix made for this
# run alone: the setup installs silently into a class folder whose name has a space and
# Cyrillic letters; the zip must hold the files the setup put there, byte for byte; then
# DRIVER (setup_tests) works the installed programs, the shortcuts and the uninstaller.
# Everything started in that prefix ends with its wineserver when the script ends.
# setup-test.sh BUILD SETUP.exe RELEASE.zip DRIVER.exe
set -euo pipefail
build=$(cd "$1" && pwd)
setup=$2 zip=$3 driver=$4
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
. "$scripts/wine-env.sh"

if [ -z "${DISPLAY:-}" ]; then
  echo "setup-test.sh: no X display (run it through scripts/run-tests.sh)" >&2
  exit 1
fi

work=$(mktemp -d "$build/setup-test.XXXXXX")
finish() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap finish EXIT

# Wine links the prefix's Desktop to the user's home and copies Start menu entries into it:
# a home of the run's own keeps every shortcut inside the run's folder.
export HOME=$work/home
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_DESKTOP_DIR
mkdir -p "$HOME/Desktop"
export WINEPREFIX=$work/prefix WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine_locale "$build"

# Every step has its own bound, well inside CTest's, so that the script always ends itself
# and stops the prefix's server.
step() { timeout 600 "$@" </dev/null; }

step wineboot --init >/dev/null 2>&1 || true
step wineserver -w
step wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
wineserver -p >/dev/null 2>&1 &
step wine cmd /c exit >/dev/null 2>&1 || true

# The system opens web pages with a command that writes the page's path to a file of its
# own in a folder.
opened=$work/opened
mkdir "$opened"
opened_windows="Z:${opened//\//\\}"
step wine reg add 'HKCR\.html' /ve /t REG_SZ /d htmlfile /f >/dev/null 2>&1
step wine reg add 'HKCR\htmlfile\shell\open\command' /ve /t REG_SZ \
  /d "C:\\windows\\system32\\cmd.exe /c echo %1>\"$opened_windows\\%RANDOM%%RANDOM%%RANDOM%.txt\"" /f >/dev/null 2>&1

class="$work/Класс 7Б"
class_windows="Z:${class//\//\\}"
# As an administrator types it at a command prompt: /D last, the path unquoted.
step wine cmd /c "Z:${setup//\//\\} /S /D=$class_windows"
echo "setup-test.sh: the setup installed into $class"

python3 - "$zip" "$class" <<'PYTHON'
import hashlib, os, sys, zipfile
archive, folder = sys.argv[1:]
digest = lambda data: hashlib.sha256(data).hexdigest()
installed = {}
for root, _, files in os.walk(folder):
    for name in files:
        path = os.path.join(root, name)
        with open(path, "rb") as f:
            installed[os.path.relpath(path, folder)] = digest(f.read())
del installed["Удалить Examdesk.exe"]
with zipfile.ZipFile(archive) as z:
    names = [i.filename for i in z.infolist() if not i.is_dir()]
    roots = {n.split("/", 1)[0] for n in names}
    zipped = {n.split("/", 1)[1]: digest(z.read(n)) for n in names}
problems = []
if len(roots) != 1:
    problems.append("the zip holds more than one folder: %s" % sorted(roots))
for name in sorted(installed.keys() - zipped.keys()):
    problems.append("installed, not in the zip: " + name)
for name in sorted(zipped.keys() - installed.keys()):
    problems.append("in the zip, not installed: " + name)
for name in sorted(installed.keys() & zipped.keys()):
    if installed[name] != zipped[name]:
        problems.append("differs between the zip and the setup: " + name)
for problem in problems:
    print("setup-test.sh: " + problem, file=sys.stderr)
sys.exit(1 if problems else 0)
PYTHON
echo "setup-test.sh: the zip holds the files the setup installed"

EXAMDESK_CLASS_FOLDER=$class_windows EXAMDESK_OPENED_FOLDER="$opened_windows" WINEDEBUG=-all \
  step "$scripts/../tests/run-test-program.sh" "$driver"
