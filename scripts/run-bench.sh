#!/usr/bin/env bash
# Runs the benchmark program of a build under Wine, on a private Xvfb display, after a
# line about the machine; further arguments name the sections to run (all by default).
# The figures are a report: the script ends with status 0.
set -uo pipefail
build=${1:-build}
shift || true
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"

wine_exclusive "$build" "$0" "$build" "$@" || exit 0
wine_session "$build" || exit 0

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1)
echo "Machine: $(nproc) processors, ${cpu:-unknown CPU}, $(wine --version 2>/dev/null)"
cd "$build/bin/bench" && wine ./examdesk_bench.exe "$@"
status=$?
[ "$status" -eq 0 ] || echo "The benchmark program ended with status $status." >&2
exit 0
