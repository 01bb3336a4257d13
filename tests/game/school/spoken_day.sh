#!/usr/bin/env bash
# Plays level 1 headless with the autopilot and checks that every sentence the day shows was said:
# each announced errand has a "speak" event with the same text within a second (a praise being said
# goes first), the level-complete panel in the same frame; and every "speak" is a text that was
# shown, or what the games say on top: an instruction, a question, a praise or "Try again!".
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
said = [(e["frame"], e["text"]) for e in events if e["event"] == "speak"]
shown = [(e["frame"], e["text"], 60) for e in events if e["event"] == "errand" and e.get("text")]
shown += [(e["frame"], "Level Complete!", 0) for e in events if e["event"] == "level_complete"]
missing = [(f, t) for f, t, within in shown if not any(t == st and f <= sf <= f + within for sf, st in said)]
errands = sum(1 for e in events if e["event"] == "errand")
if not errands or not any(e["event"] == "level_complete" for e in events):
    sys.exit("the day did not announce an errand and end with the level complete")
if missing:
    sys.exit("shown but not said: %s" % missing)
import re
plain = re.compile(r"^[A-Z][A-Za-z0-9 ,:'!?.-]*[.!?]$")
unknown = sorted(t for t in {t for _, t in said} - {t for _, t, _ in shown} if not plain.match(t))
if unknown:
    sys.exit("said but neither shown nor a plain sentence: %s" % unknown)
PY
