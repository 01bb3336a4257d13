#!/usr/bin/env bash
# Installs what is missing, builds the release and sanitizer presets, and runs the whole test suite
# in both, then the headless game itself and the fuzz targets for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs="$(nproc 2>/dev/null || echo 2)"
# Tests that render need a display or an offscreen context; start a virtual one if there is none.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  display_file="$(mktemp)"
  # -displayfd picks a free display number and writes it once the server is ready.
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true; rm -f "$display_file"' EXIT
  for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.1; done
  if [ -s "$display_file" ]; then export DISPLAY=":$(head -n1 "$display_file")"; fi
fi

scripts/build.sh release
ctest --preset release -j "$jobs"

scripts/build.sh debug
ctest --preset debug -j "$jobs"

scripts/smoke.sh build/release/schoolday

scripts/fuzz.sh
