#!/usr/bin/env bash
# Runs the real program headless, as CI does: options, a bad option, a short run, a whole school
# day played by the autopilot (exit 0, the day's events in order, the progress saved), level 3 with
# its word arranging, levels 2, 7 and 8 with the tap games, and the whole road from the consent
# splash through the menu and the day back to the menu.
set -euo pipefail
game="${1:-build/release/schoolday}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$game" --help | grep -q -- "--headless"
if "$game" --no-such-option 2>"$work/err"; then
  echo "smoke: a bad option was accepted" >&2; exit 1
fi
grep -q "unknown option" "$work/err"
"$game" --headless --frames 120 --data-dir "$work/data"
echo "smoke: the headless program runs"

transcript="$work/t.jsonl"
status=0
"$game" --headless --level 1 --character 0 --autoplay --transcript "$transcript" --data-dir "$work/day" || status=$?
if [ "$status" -ne 0 ]; then
  echo "smoke: the autopilot's school day exited with $status" >&2
  tail -n 20 "$transcript" >&2 || true
  exit 1
fi
# The line number of the first event after line $2 that matches $1 (in $3, default the day's transcript).
after() {
  awk -v from="$2" -v pat="$1" 'NR > from && $0 ~ pat { print NR; found = 1; exit } END { if (!found) exit 1 }' \
    "${3:-$transcript}"
}
# Every pattern in order in transcript $1: in_order FILE PATTERN...
in_order() {
  local file="$1" at=0 pattern
  shift
  for pattern in "$@"; do
    if ! at="$(after "$pattern" "$at" "$file")"; then
      echo "smoke: $file lacks $pattern in its place" >&2; exit 1
    fi
  done
}
in_order "$transcript" '"event":"scene","index":2[,}]' '"event":"errand","task":0[,}]' '"event":"arrive","task":0[,}]' \
         '"event":"lesson","lesson":0[,}]' '"event":"complete"' '"event":"level_complete","level":1[,}]'
lock="$(sqlite3 "$work/day/preferences.sqlite3" "SELECT value FROM kv WHERE key = 'LevelLock'")"
if [ "$lock" != 1 ]; then
  echo "smoke: LevelLock is '$lock' after the first school day, not 1" >&2; exit 1
fi
echo "smoke: the autopilot plays level 1 through and the progress is saved"

words="$work/words.jsonl"
status=0
"$game" --headless --level 3 --character 0 --autoplay --transcript "$words" --data-dir "$work/words" || status=$?
if [ "$status" -ne 0 ]; then
  echo "smoke: the autopilot's level 3 exited with $status" >&2
  tail -n 20 "$words" >&2 || true
  exit 1
fi
in_order "$words" '"event":"lesson","lesson":3[,}]' '"event":"move","by":"slots","action":"drop","ok":false' \
         '"event":"complete","by":"MANAGER"' '"event":"level_complete","level":3[,}]'
echo "smoke: the autopilot arranges the words of level 3, one refused drop among them, and completes the level"

# Levels whose classroom games are the tap games: scratch colouring (2), shapes like the target (7),
# the combination lock (8).
for level in 2 7 8; do
  day="$work/level$level.jsonl"
  status=0
  "$game" --headless --level "$level" --character 0 --autoplay --transcript "$day" --data-dir "$work/level$level" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "smoke: the autopilot's level $level exited with $status" >&2
    tail -n 20 "$day" >&2 || true
    exit 1
  fi
  in_order "$day" '"event":"level_complete","level":'"$level"'[,}]'
done
in_order "$work/level2.jsonl" '"event":"move","by":"ColoringGameManager","action":"scratch"'
in_order "$work/level8.jsonl" '"event":"move","by":"CombinationLockManager","action":"open"'
echo "smoke: the autopilot completes levels 2, 7 and 8 with their tap games"

road="$work/road.jsonl"
status=0
"$game" --headless --autoplay --from-start --level 1 --transcript "$road" --data-dir "$work/road" || status=$?
if [ "$status" -ne 0 ]; then
  echo "smoke: the autopilot's road from the start exited with $status" >&2
  tail -n 20 "$road" >&2 || true
  exit 1
fi
scenes="$(grep -o '"event":"scene","index":[0-9]*' "$road" | sed 's/.*://' | tr '\n' ' ')"
if [ "$scenes" != "0 1 2 1 " ]; then
  echo "smoke: the road went through the scenes '$scenes', not '0 1 2 1 '" >&2; exit 1
fi
in_order "$road" '"event":"scene","index":2[,}]' '"event":"level_complete","level":1[,}]' '"event":"scene","index":1[,}]'
level="$(sqlite3 "$work/road/preferences.sqlite3" "SELECT value FROM kv WHERE key = 'selected_level'")"
if [ "$level" != 1 ]; then
  echo "smoke: the menu stored selected_level '$level', not 1" >&2; exit 1
fi
echo "smoke: the autopilot goes from the consent splash through the menu and the day back to the menu"
