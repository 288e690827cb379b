#!/usr/bin/env bash
# Runs one GoogleTest program under Wine for CTest: run-test-program.sh PROGRAM [ARGUMENTS...].
# A Wine program whose wineserver went away ends with status 0 having run nothing, so a
# status 0 counts only when the program wrote GoogleTest's report, which it does once its
# tests have run to their end. The report's path is given on the command line, which the
# copies of itself that a test starts do not share, unlike the output they print; it is
# written with forward slashes, since a program takes its folder from the last backslash
# of its command line.
scripts=$(cd "$(dirname "$0")/../scripts" && pwd)
report_folder=$(mktemp -d)
trap 'rm -rf "$report_folder"' EXIT
report=$report_folder/report.xml
program=$1
shift
"$scripts/wine-exec.sh" "$program" "--gtest_output=xml:Z:$report" "$@"
status=$?
if [ "$status" -eq 0 ] && [ ! -s "$report" ]; then
  echo "run-test-program.sh: $program ended with status 0 before its tests ran to their end (its wineserver went away?)" >&2
  exit 1
fi
exit "$status"
