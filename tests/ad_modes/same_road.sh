#!/usr/bin/env bash
# The game never waits on an ad: the road from the start reaches the same end whether every ad loads,
# none does (no network) or one in three fails.
#   same_road.sh GAME LEVEL
# Plays the road from the start (a fresh install: the consent splash, the menu, the first unlocked
# level, here LEVEL) to the menu after it with the autopilot under each of the three ad
# modes and checks that the scenes, the errands and the saved progress agree. Also checks the ads'
# own timing: with no network the interstitial retries after 4, 8, 16 and 32 s; when ads fill, the
# interstitial after a request shows one second later, behind the loading card, and is closed.
set -euo pipefail
game="$1" level="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "level $level: $*" >&2; exit 1; }

play() {  # play MODE: leaves $work/MODE.jsonl, $work/MODE.road and $work/MODE.store
  local mode="$1" name="${1%%:*}" status=0
  "$game" --headless --autoplay --from-start --level "$level" --character 0 --seed 3 --ads "$mode" \
    --transcript "$work/$name.jsonl" --data-dir "$work/$name" >"$work/$name.out" 2>&1 || status=$?
  [ "$status" -eq 0 ] || { tail -n 20 "$work/$name.out" >&2; fail "--ads $mode exited with $status"; }
  # The road: which scenes came and which errands were given, reached and done, in order.
  grep -oE '"event":"(scene|errand|arrive|complete|level_complete)"[^}]*' "$work/$name.jsonl" |
    sed -E 's/,"text":"[^"]*"//g' >"$work/$name.road"
  # The store, but for the wall-clock time of the rating prompt's check.
  sqlite3 "$work/$name/preferences.sqlite3" \
    "SELECT key, quote(value) FROM kv WHERE key <> 'oldDateTime' ORDER BY key" >"$work/$name.store"
}

for mode in fill fail flaky:7; do play "$mode"; done

grep -q '"event":"level_complete","level":'"$level" "$work/fill.road" || fail "the level was not completed"
for mode in fail flaky; do
  diff -u "$work/fill.road" "$work/$mode.road" >&2 || fail "--ads $mode took another road than --ads fill"
  diff -u "$work/fill.store" "$work/$mode.store" >&2 || fail "--ads $mode saved other progress than --ads fill"
done

# With no network, the interstitial backs off 4, 8, 16, 32 s.
retries="$(grep -oE '"format":"interstitial","what":"retry","after":[0-9.]+' "$work/fail.jsonl" |
  sed 's/.*://' | head -n 4 | tr '\n' ' ')"
[ "$retries" = "4 8 16 32 " ] || fail "the interstitial retried after ${retries:-nothing}, not 4 8 16 32"
if grep -q '"format":"interstitial","what":"show"' "$work/fail.jsonl"; then fail "an interstitial showed with no network"; fi

# When ads fill, each request shows its interstitial one second later, and the ad is closed.
awk -F'[:,]' '
  /"call":"ShowInterstitial"/ { asked = $2 }
  /"format":"interstitial","what":"show"/ {
    shows++; if (asked == "") { print "an interstitial showed unasked"; exit 1 }
    wait = $2 - asked; if (wait < 0.95 || wait > 1.2) { print "an interstitial showed " wait " s after it was asked for"; exit 1 }
    asked = "" }
  /"format":"interstitial","what":"closed"/ { closed++ }
  END { if (shows == 0) { print "no interstitial showed"; exit 1 }
        if (closed != shows) { print shows " interstitials showed, " closed " closed"; exit 1 } }
' "$work/fill.jsonl" >"$work/timing" || fail "$(cat "$work/timing")"
