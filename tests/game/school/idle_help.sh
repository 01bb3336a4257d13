#!/usr/bin/env bash
# Level 1 headless with no input at all: after the errand's announcement the child who never moves
# hears it again at least twice and is shown the hand once.
#   idle_help.sh GAME
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$game" --headless --level 1 --frames 5000 --transcript "$work/day.jsonl" --data-dir "$work/data" >"$work/out" 2>&1 \
  || { cat "$work/out" >&2; exit 1; }
python3 - "$work/day.jsonl" <<'PY'
import json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
errand = next(e for e in events if e["event"] == "errand")
# Said in its spoken form: the speak notes the bar's words as "shown".
again = [e for e in events if e["event"] == "speak" and e.get("shown") == errand["text"] and e["frame"] > errand["frame"]]
reminders = [e for e in events if e["event"] == "help" and e["kind"] == "reminder"]
hands = [e for e in events if e["event"] == "help" and e["kind"] == "hand"]
if len(again) < 2 or len(reminders) != len(again) or len(hands) != 1:
    sys.exit("said again %d times, %d reminders, %d hands" % (len(again), len(reminders), len(hands)))
PY
