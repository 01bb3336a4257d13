#!/usr/bin/env bash
# What the child sees just after reaching each destination: plays each given level headless with
# the autopilot, then takes a picture 1 s after every arrival the transcript records and fails when
# one exact colour covers more than half of it (a wall or a door filling the view).
#   arrival_views.sh GAME LARGEST_COLOUR OUTDIR LEVEL...
set -euo pipefail
game="$1" largest="$2" out="$3"
shift 3
mkdir -p "$out"
failed=0
for level in "$@"; do
  character=$(( (level - 1) % 5 )) seed=$(( level * 7 + 1 ))
  run=(--headless --level "$level" --character "$character" --seed "$seed" --autoplay)
  "$game" "${run[@]}" --transcript "$out/level_$level.jsonl" --data-dir "$(mktemp -d -p "$out")" >/dev/null 2>&1
  arrivals=$(sed -n 's/^{"t":\([0-9.e+-]*\),.*"event":"arrive","task":\([0-9]*\).*/\1 \2/p' "$out/level_$level.jsonl")
  [ -n "$arrivals" ] || { echo "level $level: no arrival in the transcript" >&2; exit 1; }
  while read -r t task; do
    at=$(awk -v t="$t" 'BEGIN { printf "%.3f", t + 1.0 }')
    picture="$out/level_${level}_task_${task}.png"
    "$game" "${run[@]}" --data-dir "$(mktemp -d -p "$out")" --screenshot "$picture" --at "$at" >/dev/null 2>&1
    if share=$("$largest" "$picture" 0.5); then
      echo "level $level, task $task, at $at s: $share"
    else
      echo "level $level, task $task, at $at s: one colour covers more than half: $share ($picture)" >&2
      failed=1
    fi
  done <<<"$arrivals"
done
exit "$failed"
