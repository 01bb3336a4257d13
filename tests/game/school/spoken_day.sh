#!/usr/bin/env bash
# Plays level 1 headless with the autopilot and checks that every sentence the day shows was said:
# each announced errand and the level-complete panel have a "speak" event with the same text, in
# the same frame; and every "speak" is a text that was shown.
#   spoken_day.sh GAME
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$game" --headless --level 1 --character 0 --seed 8 --autoplay --transcript "$work/day.jsonl" \
  --data-dir "$work/data" >"$work/out" 2>&1 || { cat "$work/out" >&2; exit 1; }
python3 - "$work/day.jsonl" <<'PY'
import json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
said = {(e["frame"], e["text"]) for e in events if e["event"] == "speak"}
shown = [(e["frame"], e["text"]) for e in events if e["event"] == "errand" and e.get("text")]
shown += [(e["frame"], "Level Complete!") for e in events if e["event"] == "level_complete"]
missing = [s for s in shown if s not in said]
errands = sum(1 for e in events if e["event"] == "errand")
if not errands or not any(e["event"] == "level_complete" for e in events):
    sys.exit("the day did not announce an errand and end with the level complete")
if missing:
    sys.exit("shown but not said: %s" % missing)
unknown = sorted({t for _, t in said} - {t for _, t in shown})
if unknown:
    sys.exit("said but not among the day's sentences: %s" % unknown)
PY
