#!/usr/bin/env bash
# Two copies of the game on one data directory: while the first plays, every other one is refused
# with exit 2 and a message, before it reads or writes anything; and "LevelLock", raised meanwhile by
# a program that knows nothing of the lock, is not lowered by the first copy's completed day.
#   two_copies.sh GAME
set -euo pipefail
game="$1"
work="$(mktemp -d)"
first=""
trap '[ -z "$first" ] || kill -KILL "$first" 2>/dev/null || true; rm -rf "$work"' EXIT
data="$work/data" db="$work/data/preferences.sqlite3"
fail() { echo "two copies: $*" >&2; exit 1; }
lock() { sqlite3 -readonly "$db" "select value from kv where key = 'LevelLock'"; }
play() { "$game" --headless --autoplay --data-dir "$data" "$@"; }

play --level 1 >"$work/day1.out" 2>&1 || fail "the first day exited with $?"
[ "$(lock)" = 1 ] || fail "LevelLock is $(lock) after the first day"

# A slow day of level 2 keeps the directory while the others try.
play --level 2 --step 0.002 --transcript "$work/first.jsonl" >"$work/first.out" 2>&1 &
first=$!
for _ in $(seq 500); do
  grep -q '"event":"errand"' "$work/first.jsonl" 2>/dev/null && break
  kill -0 "$first" 2>/dev/null || fail "the first copy ended early: $(tail -n 3 "$work/first.out")"
  sleep 0.01
done
for level in 1 2 3; do
  status=0
  play --level "$level" --transcript "$work/second$level.jsonl" >"$work/second.out" 2>&1 || status=$?
  [ "$status" -eq 2 ] || fail "a second copy on level $level exited with $status, not 2"
  grep -q "School Day is already open: another copy is using $data" "$work/second.out" ||
    fail "a second copy said: $(cat "$work/second.out")"
  [ ! -e "$work/second$level.jsonl" ] || fail "a refused copy wrote a transcript"
done
kill -0 "$first" 2>/dev/null || fail "the first copy ended before the others were refused; make its day slower"

sqlite3 "$db" ".timeout 5000" "update kv set value = 5 where key = 'LevelLock'"
status=0
wait "$first" || status=$?
first=""
[ "$status" -eq 0 ] || fail "the first copy exited with $status: $(tail -n 3 "$work/first.out")"
grep -q '"event":"level_complete","level":2' "$work/first.jsonl" || fail "the first copy did not complete its day"
[ "$(lock)" = 5 ] || fail "LevelLock is $(lock): the completed day of level 2 lowered it from 5"

# The directory is free again once the first copy has gone.
play --level 1 --frames 2 >"$work/after.out" 2>&1 || fail "a copy after the first exited with $?: $(cat "$work/after.out")"
echo "two copies: the others were refused while the first played, and LevelLock stayed at 5"
