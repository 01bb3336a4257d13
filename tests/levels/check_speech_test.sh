#!/usr/bin/env bash
# The speech check of the level tests, on small transcripts: each fault it is there for is caught
# and named, and a day said well passes.
set -euo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check_speech.py"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
errand='{"t":1.0,"frame":60,"event":"errand","task":0,"text":"Goto The Class A And Take Class"}'
lesson='{"t":9.0,"frame":540,"event":"lesson","lesson":11,"template":11}'
said() { echo "{\"t\":$1,\"frame\":0,\"event\":\"speak\",\"text\":\"$2\"}"; }
status=0
expect() {  # expect NAME "WANTED OUTPUT" [ARGS...] < transcript
  local name="$1" wanted="$2"; shift 2
  cat >"$work/$name.jsonl"
  local got; got="$(python3 "$check" "$work/$name.jsonl" "$@" || true)"
  if [[ "$got" != *"$wanted"* ]] || { [ -z "$wanted" ] && [ -n "$got" ]; }; then
    echo "$name: wanted \"$wanted\", got \"$got\""; status=1
  fi
}
printf '%s\n' "$errand" "$(said 1.0 'Go to class A for your lesson.')" "$lesson" \
  "$(said 9.5 'Turn the cards over and find the pairs that match.')" | expect well_said "" --in-table
printf '%s\n' "$errand" "$(said 1.0 'Goto The Class A And Take Class.')" | expect design_words 'says "goto"'
printf '%s\n' "$errand" "$(said 1.0 'Go Out Side.')" | expect joined_word 'says "out side"'
printf '%s\n' "$errand" "$(said 1.0 'go to class A')" | expect not_a_sentence "errand 0 at 1.00 s"
printf '%s\n' "$errand" "$(said 2.5 'Go to class A for your lesson.')" | expect too_late "nothing said within a second"
printf '%s\n' "$lesson" | expect lesson_unsaid "lesson 11 at 9.00 s: nothing said"
printf '%s\n' "$errand" "$(said 1.0 'Go to class A now, please.')" | expect not_in_table "not in docs/spoken.md" --in-table
quiz='{"t":5.0,"frame":300,"event":"lesson","lesson":0,"template":0}'
right='{"t":7.0,"frame":420,"event":"move","by":"addition","action":"number","ok":true}'
done_quiz='{"t":8.0,"frame":480,"event":"complete","by":"addition"}'
printf '%s\n' "$quiz" "$(said 5.0 'Two plus five. How many in all?')" "$right" "$right" "$done_quiz" |
  expect quiz_half_asked "asked 1 questions aloud for 2 right answers"
printf '%s\n' '{"t":3.0,"frame":180,"event":"errand","task":5,"text":"x"}' "$(said 3.0 'Go to the stadium and run in the race.')" \
  '{"t":20.0,"frame":1200,"event":"move","by":"hurdlesRUN","action":"checkpoint","ok":true}' |
  expect race_start_unsaid "the race at 20.00 s: nothing said"
exit $status
