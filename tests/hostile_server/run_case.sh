#!/usr/bin/env bash
# Plays level 1 headless against a promotion server that misbehaves in one way, and checks that the
# game shrugs it off: exit 0, no address opened, the server asked only for what the list allows,
# and a peak memory at most BUDGET_MB over the run without a server.
#   run_case.sh GAME CASE BASELINE_FILE BUDGET_MB    (CASE "baseline": no server; writes the file)
set -euo pipefail
game="$1" case_name="$2" baseline_file="$3" budget_mb="$4"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "hostile server, case $case_name: $*" >&2
  tail -n 20 "$work/out" >&2 2>/dev/null || true
  exit 1
}

promo=()
if [ "$case_name" != baseline ]; then
  python3 "$here/server.py" "$case_name" "$work/port" "$work/requests" &
  server_pid=$!
  for _ in $(seq 200); do [ -s "$work/port" ] && break; sleep 0.05; done
  [ -s "$work/port" ] || fail "the server did not start"
  promo=(--promo-server "http://127.0.0.1:$(cat "$work/port")/")
fi

status=0
/usr/bin/time -f %M -o "$work/peak" "$game" --headless --autoplay --level 1 "${promo[@]}" \
  --transcript "$work/day.jsonl" --data-dir "$work/data" >"$work/out" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the game exited with $status"
peak_kb="$(tail -n 1 "$work/peak")"

if [ "$case_name" = baseline ]; then
  echo "$peak_kb" >"$baseline_file"
  echo "peak memory without a server: $((peak_kb / 1024)) MB"
  exit 0
fi

if grep -q '"event":"url"' "$work/day.jsonl"; then fail "an address was opened: $(grep '"event":"url"' "$work/day.jsonl" | head -n 1)"; fi
grep -qx '/settings.txt' "$work/requests" || fail "the game never asked the server for its settings"
if grep -q '^UNEXPECTED ' "$work/requests"; then fail "the game asked for $(grep '^UNEXPECTED ' "$work/requests" | head -n 3)"; fi

[ -s "$baseline_file" ] || fail "no baseline peak in $baseline_file"
baseline_kb="$(cat "$baseline_file")"
over_kb=$((peak_kb - baseline_kb))
echo "peak memory $((peak_kb / 1024)) MB, $((over_kb / 1024)) MB over the run without a server; $(wc -l <"$work/requests") requests"
[ "$over_kb" -le $((budget_mb * 1024)) ] || fail "peak memory $((over_kb / 1024)) MB over the run without a server (budget $budget_mb MB)"
