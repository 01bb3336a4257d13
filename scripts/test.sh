#!/usr/bin/env bash
# Installs what is missing, builds the release and sanitizer presets, and runs the whole test suite
# in both, then the headless game itself; the fuzz targets run for a short while beside the builds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs="$(nproc 2>/dev/null || echo 2)"
xvfb_pid="" display_file="" fuzz_pid="" fuzz_log="$(mktemp)"
cleanup() {
  # The fuzz run is a process group of its own: this stops its build or its fuzzers too.
  [ -n "$fuzz_pid" ] && kill -- "-$fuzz_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -f "$display_file" "$fuzz_log"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
# Tests that render need a display or an offscreen context; start a virtual one if there is none.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  display_file="$(mktemp)"
  # -displayfd picks a free display number and writes it once the server is ready.
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.1; done
  if [ -s "$display_file" ]; then export DISPLAY=":$(head -n1 "$display_file")"; fi
fi

# Each fuzz target runs for a fixed time, as many side by side as there are cores, so with three
# targets on two cores one core would idle while the last runs alone. The fuzzers therefore run
# first, in the background, and the two builds take whatever CPU they leave at idle priority: a
# fuzzer never waits for a compiler. The tests wait for the fuzzers, since some of them time things.
# 20 s a target here, a short bounded run; scripts/fuzz.sh alone runs 45 s, or as long as asked.
setsid scripts/fuzz.sh 20 >"$fuzz_log" 2>&1 &
fuzz_pid=$!
idle=(nice -n 19)
if command -v chrt >/dev/null && chrt --idle 0 true 2>/dev/null; then idle=(chrt --idle 0); fi
# One ctest test per test program rather than per case: a thousand fewer processes to start.
per_program=(-DSCHOOLDAY_TEST_PER_CASE=OFF)
"${idle[@]}" scripts/build.sh release "${per_program[@]}"
"${idle[@]}" scripts/build.sh debug "${per_program[@]}"
fuzz_status=0
wait "$fuzz_pid" || fuzz_status=$?
fuzz_pid=""
cat "$fuzz_log"

ctest --preset release -j "$jobs"
ctest --preset debug -j "$jobs"
scripts/smoke.sh build/release/schoolday

if [ "$fuzz_status" -ne 0 ]; then
  echo "test: the fuzz targets failed (above)" >&2
  exit "$fuzz_status"
fi
