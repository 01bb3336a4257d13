#!/usr/bin/env bash
# Every control a child can touch keeps a finger's width from every ad, and the day still ends.
#   clear_of_ads.sh GAME SCREEN DENSITY road|LEVEL...
# Plays the road from the start and/or the given levels (each to its panel after the end) headless
# with --check-ad-clearance and --ads fill on one screen, side by side, and fails on any
# "ad_clearance" event or any run that does not end well.
set -euo pipefail
game="$1" screen="$2" density="$3"; shift 3
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME="$work/cache"

run() {  # run NAME ARGS...
  local name="$1"; shift
  local status=0
  "$game" --headless --autoplay --ads fill --screen "$screen" --density "$density" --check-ad-clearance \
    --transcript "$work/$name.jsonl" --data-dir "$work/$name" "$@" >"$work/$name.out" 2>&1 || status=$?
  echo "$status" >"$work/$name.rc"
}

jobs=0
for what in "$@"; do
  if [ "$what" = road ]; then run road --from-start --level 1 --seed 1 &
  else run "level$what" --level "$what" --character $(((what - 1) % 5)) --seed $((what * 7 + 1)) &
  fi
  jobs=$((jobs + 1))
  [ $((jobs % 4)) -eq 0 ] && wait
done
wait

failed=0
for what in "$@"; do
  name="level$what"; [ "$what" = road ] && name=road
  rc="$(cat "$work/$name.rc")"
  if [ "$rc" != 0 ]; then
    echo "$screen at $density px/dp, $name: exited $rc" >&2; tail -n 5 "$work/$name.out" >&2; failed=1
  fi
  if [ "$what" != road ] && ! grep -q '"event":"level_complete"' "$work/$name.jsonl"; then
    echo "$screen, $name: the level was not completed" >&2; failed=1
  fi
  if [ "$what" = road ] && ! grep -q '"event":"level_complete"' "$work/$name.jsonl"; then
    echo "$screen, road: no level was completed" >&2; failed=1
  fi
  if grep -q '"event":"ad_clearance"' "$work/$name.jsonl"; then
    echo "$screen at $density px/dp, $name: controls near an ad:" >&2
    grep -h '"event":"ad_clearance"' "$work/$name.jsonl" | sed 's/^{"t":[^,]*,"frame":[^,]*,/  /' | sort -u >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ]
echo "$screen at $density px/dp: $# runs clear of the ads"
