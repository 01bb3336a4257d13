#!/usr/bin/env bash
# Plays level 1 headless with the autopilot and checks that what the day shows is said: each
# announced errand in its spoken form, within a second of going up (the "speak" notes the shown words),
# and the level-complete panel as it shows.
#   spoken_day.sh GAME
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$game" --headless --level 1 --character 0 --seed 8 --autoplay --transcript "$work/day.jsonl" \
  --data-dir "$work/data" >"$work/out" 2>&1 || { cat "$work/out" >&2; exit 1; }
python3 - "$work/day.jsonl" <<'PY2'
import json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
speaks = [e for e in events if e["event"] == "speak"]
errands = [e for e in events if e["event"] == "errand" and e.get("text")]
if not errands or not any(e["event"] == "level_complete" for e in events):
    sys.exit("the day did not announce an errand and end with the level complete")
# Each errand's sentence goes up on the bar as the voice says its spoken form, within a second (a
# praise of the last game may hold it back).
for e in errands:
    said = [s for s in speaks if 0 <= s["frame"] - e["frame"] <= 60 and s.get("shown") == e["text"]]
    if not said:
        sys.exit("errand %s: shown but not said within a second: %r" % (e["task"], e["text"]))
    if said[0]["text"] == e["text"]:
        sys.exit("errand %s: said in the design's words %r, not its spoken form" % (e["task"], e["text"]))
# The level-complete panel is read out as it shows, its buttons from their labels.
end = next(e for e in events if e["event"] == "level_complete")
if not any(s["text"] == "Level complete! Next, replay or menu." and 0 <= s["frame"] - end["frame"] <= 2 for s in speaks):
    sys.exit("the level-complete panel was not read: %s" % [s["text"] for s in speaks[-3:]])
PY2
