#!/usr/bin/env bash
# Runs the seeded campaigns of the robustness program as SHARDS processes side by side
# (GoogleTest's own sharding), and fails when one of them fails. They only show message
# boxes that they catch and close themselves, so they can share the display with each
# other; each shard's output is shown whole once all have ended.
# Usage: run-campaign-shards.sh RUNNER PROGRAM SHARDS, the runner being
# tests/run-test-program.sh, which fails a shard that did not run to its end.
set -u
runner=$1
program=$2
shards=$3
outputs=$(mktemp -d)
trap 'rm -rf "$outputs"' EXIT

pids=()
for ((shard = 0; shard < shards; shard++)); do
  GTEST_FILTER='*Campaign*' GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard \
    "$runner" "$program" >"$outputs/$shard" 2>&1 &
  pids+=("$!")
done

status=0
for shard in "${!pids[@]}"; do
  wait "${pids[$shard]}" || status=1
  echo "--- campaign shard $shard of $shards"
  cat "$outputs/$shard"
done
exit "$status"
