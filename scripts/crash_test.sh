#!/usr/bin/env bash
# Crash test of the saved progress. Plays school days headless with the autopilot, always on the same
# data directory so that progress builds up, on levels chosen among those open, and SIGKILLs the game
# at random moments or just after it noted a flush. After every kill the store must pass SQLite's
# integrity check, still be the game's store, hold every value the game wrote before a flush it noted
# (a "flush" event is written once the data reached the file), and "LevelLock" must never go back.
# Some rounds start two copies on the directory at once: the one that comes second must be refused
# with exit 2 before it writes anything, and the other plays on and is killed as the rest are.
# At the end the game opens the store once more and must find it sound.
#
#   scripts/crash_test.sh [--kills N] [--game PATH] [--seed S]
#
# --kills: how many times the game is killed (default 40, the ctest's short form; 200 is the full
# form); days that end before their kill are checked the same way and come on top. --game: the
# program (default build/release/schoolday). --seed: the test's own random choices (default 1).
set -euo pipefail

kills=40
game="$(cd "$(dirname "$0")/.." && pwd)/build/release/schoolday"
seed=1
while [ $# -gt 0 ]; do
  case "$1" in
    --kills) kills="$2"; shift 2 ;;
    --game) game="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    *) echo "usage: $0 [--kills N] [--game PATH] [--seed S]" >&2; exit 2 ;;
  esac
done
[[ "$kills" =~ ^[0-9]+$ ]] && [ "$kills" -gt 0 ] || { echo "crash test: --kills needs a whole number above 0" >&2; exit 2; }
[ -x "$game" ] || { echo "crash test: no program at $game" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "crash test: the sqlite3 program is needed (scripts/install-deps.sh)" >&2; exit 2; }

work="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
data="$work/data"
db="$data/preferences.sqlite3"
day_transcript="$work/day.jsonl"
transcript="$day_transcript"  # the playing copy's
out="$work/out"
RANDOM="$seed"

readonly level_count=20 character_count=5 app_id=1396990329  # application_id 'SDay'
round=0 level=0 character=0 run_seed=0 how="" started=0

declare -A kv
read_store() {
  kv=()
  local line
  while IFS= read -r line; do kv["${line%%=*}"]="${line#*=}"; done \
    < <(sqlite3 -readonly -batch -separator '=' "$db" "select key, value from kv")
}
value() { echo "${kv[$1]:-0}"; }

fail() {
  {
    echo "crash test, round $round ($how; level $level, character $character, seed $run_seed): $*"
    echo "last events:"
    grep -vE '"event":"(sound|ad|move)"' "$transcript" 2>/dev/null | tail -n 8 || true
    echo "its output:"
    tail -n 5 "$out" 2>/dev/null || true
    echo "the store holds:"
    sqlite3 -readonly "$db" "select key, typeof(value), value from kv" 2>&1 || true
  } >&2
  exit 1
}

# Counts of transcript lines; 0 before the file is there.
count() {
  local n
  n="$(grep -cE "$1" "$transcript" 2>/dev/null)" || true
  echo "${n:-0}"
}
flushes() { count '"event":"flush"'; }
now_ms() { local t="${EPOCHREALTIME/[.,]/}"; echo $((t / 1000)); }

# Waits until `condition` holds, the game has ended or `limit` seconds have passed; SIGKILLs it then.
# Returns the game's exit status (137 when killed).
run_until() {
  local condition="$1" limit="$2" start=$SECONDS
  while kill -0 "$pid" 2>/dev/null; do
    if eval "$condition"; then break; fi
    if [ $((SECONDS - start)) -ge "$limit" ]; then
      kill -KILL "$pid" 2>/dev/null || true
      fail "the game did not end within $limit s"
    fi
    sleep 0.002
  done
  kill -KILL "$pid" 2>/dev/null || true
  local status=0
  wait "$pid" 2>/dev/null || status=$?  # quiet: bash would report the kill
  pid=""
  return "$status"
}

# Starts a day with its transcript at $1 (default: the day's) and its output beside it.
start_game() {
  transcript="${1:-$day_transcript}" out="${1:-$day_transcript}.out"
  rm -f "$transcript" "$out"
  "$game" --headless --autoplay --level "$level" --character "$character" --seed "$run_seed" \
    --transcript "$transcript" --data-dir "$data" >"$out" 2>&1 &
  pid=$!
  started=$(now_ms)
}

# Two copies of the same day started at once: whichever comes second must be refused (exit 2, with
# the message) without writing its transcript; the other one is left playing, as $pid.
start_two_copies() {
  local first second first_transcript="$work/copy1.jsonl" second_transcript="$work/copy2.jsonl"
  start_game "$first_transcript"; first=$pid
  start_game "$second_transcript"; second=$pid
  local refused="" start=$SECONDS
  while [ -z "$refused" ]; do
    if ! kill -0 "$second" 2>/dev/null; then refused=$second pid=$first transcript=$first_transcript
    elif ! kill -0 "$first" 2>/dev/null; then refused=$first pid=$second transcript=$second_transcript
    elif [ $((SECONDS - start)) -ge 60 ]; then kill -KILL "$first" "$second" 2>/dev/null || true; fail "neither copy was refused"
    else sleep 0.002; fi
  done
  out="$transcript.out"
  local status=0 refused_transcript="$first_transcript"
  [ "$refused" = "$first" ] || refused_transcript="$second_transcript"
  wait "$refused" 2>/dev/null || status=$?
  [ "$status" -eq 2 ] || fail "the copy that came second exited with $status, not 2: $(tail -n 3 "$refused_transcript.out")"
  grep -q "School Day is already open" "$refused_transcript.out" ||
    fail "the copy that came second said: $(tail -n 3 "$refused_transcript.out")"
  [ ! -e "$refused_transcript" ] || fail "the copy that came second wrote a transcript"
}

# One day played to its end first: it makes the store and tells how long a day takes here (a
# sanitizer build is many times slower), which bounds the random moments.
level=1 how="played to its end"
start_game
status=0
run_until false 900 || status=$?
[ "$status" -eq 0 ] || fail "the game exited with $status"
day_ms=$(($(now_ms) - started))
read_store
max_lock=$(value LevelLock)
[ "$max_lock" -eq 1 ] || fail "a first completed day leaves LevelLock 1, not $max_lock"

at_random=0 after_flush=0 after_completion=0 racing=0 ended=0 completions=0 killed=0
first_lock=$max_lock
while [ "$killed" -lt "$kills" ]; do
  round=$((round + 1))
  read_store
  lock=$(value LevelLock) one_time=$(value OneTime)
  open=$((lock + 1 > level_count ? level_count : lock + 1))
  level=$((RANDOM % open + 1)) character=$((RANDOM % character_count)) run_seed=$RANDOM
  # What the day's completion writes: the first one opens level 2, a later one of the newest open
  # level the next.
  if [ "$one_time" -eq 0 ]; then expected_lock=1
  elif [ "$level" -eq $((lock + 1)) ]; then expected_lock=$level
  else expected_lock=$lock; fi

  status=0
  choice=$((RANDOM % 5))
  if [ "$choice" -eq 4 ]; then start_two_copies; else start_game; fi
  case $choice in
    0|1|4)
      if [ "$choice" -eq 4 ]; then how="two copies racing, at a random moment"; mode=racing
      else how="at a random moment"; mode=at_random; fi
      delay_ms=$(( (RANDOM * 32768 + RANDOM) % (day_ms * 6 / 5 + 1) ))
      run_until "[ \$((\$(now_ms) - started)) -ge $delay_ms ]" 900 || status=$? ;;
    2)
      wanted=$((RANDOM % 3 + 1))
      how="just after flush $wanted"; mode=after_flush
      run_until "[ \"\$(flushes)\" -ge $wanted ]" 900 || status=$? ;;
    3)
      how="just after the completion's flush"; mode=after_completion
      run_until "[ \"\$(count '\"event\":\"level_complete\"')\" -ge 1 ]" 900 || status=$? ;;
  esac
  case "$status" in
    0) ended=$((ended + 1)) ;;
    137) killed=$((killed + 1)); declare "$mode=$((${!mode} + 1))" ;;
    *) fail "the game exited with $status" ;;
  esac

  [ -f "$db" ] || fail "the store is gone"
  check="$(sqlite3 -readonly "$db" "PRAGMA integrity_check" 2>&1)" || fail "the store does not open: $check"
  [ "$check" = "ok" ] || fail "the integrity check says: $check"
  id="$(sqlite3 -readonly "$db" "PRAGMA application_id")"
  [ "$id" = "$app_id" ] || fail "the store's application id is $id"
  if compgen -G "$db.corrupt-*" >/dev/null; then fail "the game set the store aside as corrupt"; fi
  read_store

  new_lock=$(value LevelLock)
  [ "$new_lock" -ge "$max_lock" ] || fail "LevelLock went back from $max_lock to $new_lock"
  max_lock=$new_lock

  # Every flush commits all writes made before it: the day's start writes these.
  if [ "$(flushes)" -ge 1 ]; then
    for pair in "selected_level=$level" "SelectedPlayer=$character" "FromNext=0" "settingsDone12=24179" \
                "LEVEL1=0" "LEVEL2=1" "LEVEL10=1"; do
      [ "$(value "${pair%%=*}")" = "${pair#*=}" ] || fail "${pair%%=*} is $(value "${pair%%=*}") after a flush of ${pair#*=}"
    done
  fi
  # The completion's flush comes in the frame of level_complete, just before it.
  completion_flushed="$(awk -F'"frame":' '
    /"event":"flush"/ { split($2, f, ","); flush_frame = f[1] }
    /"event":"level_complete"/ { split($2, f, ","); if (f[1] == flush_frame) saved = 1 }
    END { print saved ? 1 : 0 }' "$transcript" 2>/dev/null || echo 0)"
  if [ "$completion_flushed" -eq 1 ] || [ "$status" -eq 0 ]; then
    completions=$((completions + 1))
    [ "$new_lock" -eq "$expected_lock" ] || fail "LevelLock is $new_lock after a saved completion; $expected_lock was written"
    [ "$(value OneTime)" -eq 1 ] || fail "OneTime is $(value OneTime) after a saved completion"
  elif [ "$new_lock" -ne "$lock" ] && [ "$new_lock" -ne "$expected_lock" ]; then
    fail "LevelLock is $new_lock; only $lock or $expected_lock could have been written"
  fi
  # The animals and similar-characters lessons write ABCD and flush just before their lesson event.
  abcd="$(awk -F'"frame":' '
    /"event":"flush"/ { split($2, f, ","); flush_frame = f[1] }
    /"event":"lesson","lesson":(4|9),/ { split($2, f, ","); if (f[1] == flush_frame) abcd = ($0 ~ /"lesson":4,/) ? 1 : 0 }
    END { if (abcd != "") print abcd }' "$transcript" 2>/dev/null || true)"
  if [ -n "$abcd" ] && [ "$(value ABCD)" != "$abcd" ]; then fail "ABCD is $(value ABCD) after a flush of $abcd"; fi
done

# The game itself opens the store after the last kill.
level=1 how="opening the store after the last kill"
transcript="$day_transcript" out="$day_transcript.out"
rm -f "$transcript"
"$game" --headless --frames 2 --data-dir "$data" --transcript "$transcript" >"$out" 2>&1 ||
  fail "the game exited with $? on the store after the last kill"
if compgen -G "$db.corrupt-*" >/dev/null; then fail "the game set the store aside as corrupt"; fi
if grep -q '"event":"save_failed"' "$transcript"; then fail "the game cannot write the store: $(grep -m1 save_failed "$transcript")"; fi

echo "crash test: $killed kills ($at_random at random moments within $((day_ms * 6 / 5)) ms, $after_flush just" \
  "after a flush, $after_completion just after the completion's flush, $racing of the copy left playing when two" \
  "raced) and $ended days that ended before" \
  "their kill; $completions completions saved, LevelLock $first_lock -> $max_lock; the store was sound every time"
