#!/usr/bin/env bash
# Installs what is missing, builds the release and sanitizer presets, and runs the whole test suite
# in both, then the headless game itself.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs="$(nproc 2>/dev/null || echo 2)"
# Tests that render need a display or an offscreen context; start a virtual one if there is none.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  Xvfb :97 -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
  export DISPLAY=:97
fi

scripts/build.sh release
ctest --preset release -j "$jobs"

scripts/build.sh debug
ctest --preset debug -j "$jobs"

scripts/smoke.sh build/release/schoolday
