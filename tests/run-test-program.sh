#!/usr/bin/env bash
# Runs one GoogleTest program under Wine for CTest: run-test-program.sh PROGRAM [ARGUMENTS...].
# A Wine program whose wineserver went away ends with status 0 having run nothing, so a
# status 0 counts only with GoogleTest's closing line in the program's output.
scripts=$(cd "$(dirname "$0")/../scripts" && pwd)
output=$(mktemp)
trap 'rm -f "$output"' EXIT
"$scripts/wine-exec.sh" "$@" 2>&1 | tee "$output"
status=${PIPESTATUS[0]}
if [ "$status" -eq 0 ] && ! grep -q '^\[  PASSED  \]' "$output"; then
  echo "run-test-program.sh: $1 ended with status 0 before its tests ran to their end (its wineserver went away?)" >&2
  exit 1
fi
exit "$status"
