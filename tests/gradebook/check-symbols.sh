#!/usr/bin/env bash
# Gradebook carries none of Examdesk's process state: no process-wide g_ object of the
# program (the window's button, the current test, the catalogue, the results, the
# screen's texts) is linked into it.
set -uo pipefail
nm=$1
program=$2

symbols=$("$nm" -C "$program") || { echo "cannot list the symbols of $program" >&2; exit 1; }
found=$(printf '%s\n' "$symbols" | grep -E '^[0-9a-f]+ [BDRG] g_' || true)
if [ -n "$found" ]; then
  echo "Process-wide objects linked into $program:" >&2
  printf '%s\n' "$found" >&2
  exit 1
fi
echo "No process-wide g_ object in $program."
