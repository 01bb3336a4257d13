#!/usr/bin/env bash
# Builds the web page and serves it on 127.0.0.1, printing the address (Ctrl-C stops it).
#   scripts/web.sh [PORT]        default 8080; 0 picks a free port
#   scripts/web.sh --build-only  builds the page (build/web/page) and stops
# Open http://127.0.0.1:PORT/ to play, or ?level=3&autoplay to watch the autopilot play level 3
# (the transcript's lines go to the browser's console).
# The libraries come from scripts/web-deps.sh, which installs Emscripten and builds them once.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-deps.sh >&2
SCHOOLDAY_WEB_DEPS=$(scripts/web-deps.sh --prefix 2>/dev/null)
export SCHOOLDAY_WEB_DEPS NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cmake --preset web -G Ninja >/dev/null
cmake --build --preset web -j "${JOBS:-$(nproc)}" >&2
[ "${1:-}" = "--build-only" ] && exit 0
exec python3 scripts/web_serve.py build/web/page "${1:-8080}"
