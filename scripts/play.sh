#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game: in a window where there is a display,
# otherwise the headless autoplay demo, which ends with one line: the level, complete or not, its
# play time and the wall time. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh release
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/release/schoolday "$@"
fi
echo "No display: running the headless autoplay demo."
exec ./build/release/schoolday --headless --autoplay --level 1 --character 0 --summary "$@"
