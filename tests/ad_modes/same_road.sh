#!/usr/bin/env bash
# The game never waits on an ad: the road from the start reaches the same end whether every ad loads,
# none does (no network) or one in three fails.
#   same_road.sh GAME LEVEL
# Plays the road from the start (a fresh install: the consent splash, the menu, the first unlocked
# level, here LEVEL) to the menu after it with the autopilot under each of the three ad
# modes and checks that the scenes, the errands and the saved progress agree. Also checks the ads'
# own timing: with no network the interstitial retries after 4, 8, 16 and 32 s; when ads fill, the
# interstitial after a request shows one second later, behind the loading card, and is closed.
# The family profile takes the same road with no app-open ad and interstitials only at the level's
# end; a trip to the background shows nothing while away, and the return shows the app-open ad.
set -euo pipefail
game="$1" level="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "level $level: $*" >&2; exit 1; }

play() {  # play MODE [NAME OPTION...]: leaves $work/NAME.jsonl, $work/NAME.road and $work/NAME.store
  local mode="$1" name="${2:-${1%%:*}}" status=0
  shift; [ $# -gt 0 ] && shift
  "$game" --headless --autoplay --from-start --level "$level" --character 0 --seed 3 --ads "$mode" "$@" \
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
play fill families --ad-policy families
play fill away --background-at 20:6

grep -q '"event":"level_complete","level":'"$level" "$work/fill.road" || fail "the level was not completed"
for mode in fail flaky families; do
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

# The family profile: no app-open ad at all, and every interstitial shown was asked for in the frame
# the level was completed.
if grep -q '"format":"app_open"' "$work/families.jsonl"; then fail "an app-open ad was loaded or shown under --ad-policy families"; fi
awk -F'"frame":' '
  /"event":"level_complete"/ { split($2, f, ","); done[f[1]] = 1 }
  /"call":"ShowInterstitial"/ { split($2, f, ","); asked = f[1] }
  /"format":"interstitial","what":"show"/ { shows++; if (!(asked in done)) { print "an interstitial showed away from the level'"'"'s end"; exit 1 } }
  END { if (shows == 0) { print "no interstitial showed at the level'"'"'s end"; exit 1 } }
' "$work/families.jsonl" >"$work/families.check" || fail "families: $(cat "$work/families.check")"

# Away from game time 20 for 6 s: nothing is shown or played while away, and the return shows the
# app-open ad the moment the app is back.
awk '
  /in the background at game time/ { away = 1; next }
  /back in the foreground/ { away = 0; back = 1; next }
  away && /"what":"show"/ { print "a full-screen ad showed while away"; exit 1 }
  back && /"format":"app_open","what":"show"/ { shown = 1; exit 0 }
  back && /"what":"show"/ { print "the return showed another ad first"; exit 1 }
  END { if (!shown) { print "the return showed no app-open ad"; exit 1 } }
' "$work/away.jsonl" >"$work/away.check" || fail "--background-at 20:6: $(cat "$work/away.check")"
