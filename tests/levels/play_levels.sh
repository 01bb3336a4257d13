#!/usr/bin/env bash
# Plays all twenty levels headless with one autopilot player, character 0 and one seed, JOBS at a
# time (default 2), each checked by play_level.sh; fails naming every level that failed.
#   play_levels.sh GAME PLAYER SEED [JOBS]
set -uo pipefail
game="$1" player="$2" seed="$3" jobs="${4:-2}"
here="$(cd "$(dirname "$0")" && pwd)"
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
seq 1 20 | xargs -P "$jobs" -I{} sh -c \
  '"$1" "$2" {} 0 "$3" "" "$4" >"$5/{}.log" 2>&1 || echo {} >>"$5/failed"' _ \
  "$here/play_level.sh" "$game" "$seed" "$player" "$logs"
if [ -s "$logs/failed" ]; then
  for level in $(sort -n "$logs/failed"); do cat "$logs/$level.log" >&2; done
  echo "player $player, seed $seed: levels $(sort -n "$logs/failed" | tr '\n' ' ')failed" >&2
  exit 1
fi
