#!/usr/bin/env bash
# Configures and builds one preset (release by default): scripts/build.sh [release|debug] [-DVAR=VALUE ...]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
shift || true
jobs="$(nproc 2>/dev/null || echo 2)"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake --preset "$preset" "${generator[@]}" "$@" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
