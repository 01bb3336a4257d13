#!/usr/bin/env bash
# Runs the real program headless, as CI does: options, a bad option, a short run.
set -euo pipefail
game="${1:-build/release/schoolday}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$game" --help | grep -q -- "--headless"
if "$game" --no-such-option 2>"$work/err"; then
  echo "smoke: a bad option was accepted" >&2; exit 1
fi
grep -q "unknown option" "$work/err"
"$game" --headless --frames 120 --data-dir "$work/data"
echo "smoke: the headless program runs"
