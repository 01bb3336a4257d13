#!/usr/bin/env bash
# The web page against the desktop: builds the page, plays level 1 in headless Chromium with the
# autopilot at the headless run's fixed step, and checks that its transcript is the desktop
# headless run's, event for event, up to the level's end (the page's run goes on from there as a
# window's does); then opens the page again on the same browser profile and checks that the saved
# "LevelLock" is the one the desktop's run saved.
#   scripts/web-test.sh [--screenshots DIR]   also pictures the school at 1280x720 and 1024x768
# Needs build/release/schoolday (scripts/build.sh release) and Chromium (apt-get install chromium).
set -euo pipefail
cd "$(dirname "$0")/.."
shots=""
[ "${1:-}" = "--screenshots" ] && shots=$2
command -v chromium >/dev/null || { echo "web-test: no chromium on PATH (apt-get install chromium)" >&2; exit 1; }
[ -x build/release/schoolday ] || { echo "web-test: build the desktop first (scripts/build.sh release)" >&2; exit 1; }
scripts/web.sh --build-only >/dev/null
work=$(mktemp -d)
server=""
# Chromium may still be writing its profile as it exits: try again a moment later.
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$work" 2>/dev/null || { sleep 1; rm -rf "$work"; } || true
}
trap cleanup EXIT

args="--level 1 --character 0 --seed 1"
# Four ticks of 1/60 s a browser frame: the same transcript as one (see ARCHITECTURE, The frame),
# in a quarter of the browser frames.
query="?level=1&character=0&seed=1&autoplay&step=1/15"
XDG_CACHE_HOME="$work/cache" build/release/schoolday --headless --autoplay $args --transcript "$work/desktop.jsonl" \
  --data-dir "$work/desktop-data" >"$work/desktop.out" 2>&1 || { cat "$work/desktop.out" >&2; exit 1; }
desktop_lock=$(python3 -c 'import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute("select value from kv where key=\"LevelLock\"").fetchone()[0])' \
  "$work/desktop-data/preferences.sqlite3")

python3 scripts/web_serve.py build/web/page 0 >"$work/address" &
server=$!
for _ in $(seq 50); do [ -s "$work/address" ] && break; sleep 0.1; done
address=$(head -1 "$work/address")
page() { node --experimental-websocket tests/web/page.mjs "$@" 2> >(grep -v ExperimentalWarning >&2); }

t0=$(date +%s)
page "$address$query" "$work/play" --profile "$work/profile" --until-level-complete --timeout 300
echo "web-test: level 1 played in the page in $(($(date +%s) - t0)) s"
python3 tests/web/compare_transcripts.py "$work/desktop.jsonl" "$work/play/console.txt"

page "$address" "$work/reload" --profile "$work/profile" --until-line "schoolday: saved LevelLock" --timeout 120
saved=$(sed -n 's/^schoolday: saved LevelLock //p' "$work/reload/console.txt" | head -1)
if [ "$saved" != "$desktop_lock" ]; then
  echo "web-test: after a reload the page has LevelLock '$saved', the desktop's run saved $desktop_lock" >&2
  exit 1
fi
echo "web-test: after a reload the page has the saved LevelLock $saved"

if [ -n "$shots" ]; then
  mkdir -p "$shots"
  for size in 1280x720 1024x768; do
    page "$address$query" "$work/shot-$size" --screenshot "$size@30" --timeout 120
    cp "$work/shot-$size/page-$size.png" "$shots/"
  done
fi
echo "web-test: 2 passed, 0 failed"
