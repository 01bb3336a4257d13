#!/usr/bin/env bash
# Plays one school day headless with the autopilot and checks what the transcript says of it:
#   play_level.sh GAME LEVEL CHARACTER SEED [STEP] [PLAYER]
# STEP is the headless frame step (the game's default, 1/60, when left out or empty); PLAYER the
# autopilot's way of walking (--player: default, novice or tapper).
# The run must exit 0, never report a blocked errand, complete every errand it announces before
# announcing the next, and end with the level complete. The outdoor errands must have been played,
# not skipped: three freezes in freeze tag, the four gates of the race, the ball area entered.
# What the voice says is checked too (check_speech.py): every errand, lesson and outdoor activity's
# start is said within a second in a plain sentence, each quiz question aloud, and every text said
# is in the table docs/spoken.md.
set -euo pipefail
game="$1" level="$2" character="$3" seed="$4" step="${5:-}" player="${6:-default}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
transcript="$work/day.jsonl"

fail() {
  echo "level $level, character $character, seed $seed${step:+, step $step}, player $player: $*" >&2
  grep -v '"event":"frame"' "$transcript" 2>/dev/null | tail -n 15 >&2 || true
  exit 1
}

status=0
"$game" --headless --level "$level" --character "$character" --seed "$seed" ${step:+--step "$step"} --autoplay --player "$player" \
  --transcript "$transcript" --data-dir "$work/data" >"$work/out" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the game exited with $status"
if grep -q '"event":"blocked"' "$transcript"; then fail "an errand was blocked"; fi
grep -q '"event":"level_complete","level":'"$level"'[,}]' "$transcript" || fail "the level was not completed"

# Every errand is completed before the next is announced, and the last one before the level ends.
grep -oE '"event":"(errand|complete|level_complete)"' "$transcript" | sed 's/.*:"//; s/"$//' | awk '
  $0 == "errand" { if (open) { bad = "an errand was announced before the last was completed" }; open = 1; n++ }
  $0 == "complete" { if (!open) { bad = "a completion came with no errand announced" }; open = 0 }
  $0 == "level_complete" { if (open) { bad = "the level ended with an errand open" } }
  END { if (n == 0) bad = "no errand was announced"; if (bad) { print bad; exit 1 } }
' >"$work/order" || fail "$(cat "$work/order")"

here="$(cd "$(dirname "$0")" && pwd)"
# The table of what is said holds the level tests' own runs: each level's character and seed.
in_table=""
if [ "$character" -eq $(( (level - 1) % 5 )) ] && [ "$seed" -eq $(( level * 7 + 1 )) ]; then in_table="--in-table"; fi
python3 "$here/check_speech.py" "$transcript" $in_table >"$work/speech" 2>&1 || fail "$(cat "$work/speech")"

count() { grep -c "$1" "$transcript" || true; }
if grep -q '"event":"errand","task":3[,}]' "$transcript"; then
  [ "$(count '"action":"freeze"')" -ge 3 ] || fail "freeze tag ended with fewer than three freezes"
fi
if grep -q '"event":"errand","task":5[,}]' "$transcript"; then
  [ "$(count '"action":"checkpoint"')" -ge 4 ] || fail "the race ended before its four gates"
fi
if grep -q '"event":"errand","task":8[,}]' "$transcript"; then
  [ "$(count '"by":"FOOTBALL","action":"enter"')" -ge 1 ] || fail "the ball game ended with no one on the pitch"
fi

# The tapper walks every errand by taps that walk (at least one a walk); the others never tap to go.
taps="$(count '"by":"TapToGo"')" walks="$(count '"event":"arrive"')"
if [ "$player" = tapper ]; then
  [ "$taps" -ge "$walks" ] || fail "the tapper arrived $walks times with $taps taps that walk"
else
  [ "$taps" -eq 0 ] || fail "the $player player tapped to go $taps times"
fi
