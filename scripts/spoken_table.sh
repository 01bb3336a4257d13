#!/usr/bin/env bash
# Writes docs/spoken.md, the table of every sentence the voice says in the twenty levels, from the
# transcripts of the level tests' own runs (tests/levels/tests.cmake: character (N-1)%5, seed N*7+1).
#   scripts/spoken_table.sh [GAME]   (default build/release/schoolday)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/release/schoolday}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for level in $(seq 1 20); do
  "$game" --headless --autoplay --level "$level" --character $(( (level - 1) % 5 )) --seed $(( level * 7 + 1 )) \
    --transcript "$work/level$level.jsonl" --data-dir "$work/data$level" >"$work/out$level" 2>&1 &
  [ $((level % 6)) -eq 0 ] && wait
done
wait
python3 "$root/tests/levels/check_speech.py" --table "$root/docs/spoken.md" "$work"/level*.jsonl
echo "wrote $root/docs/spoken.md"
