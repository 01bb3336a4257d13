#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/, clang with libFuzzer, AddressSanitizer and UBSan) in build/fuzz and
# runs each for SECONDS (45 by default), as many side by side as there are cores:
#   scripts/fuzz.sh [SECONDS]          e.g. scripts/fuzz.sh 600 for a longer run
# Each target starts from its corpus in fuzz/corpus/<target>/, which is only read: inputs found to
# be new go to build/fuzz/found/<target>/. A crash, leak, time-out or broken promise fails the run
# and names the reproducer (build/fuzz/crashes/<target>/...); replay one with
#   build/fuzz/fuzz_<target> FILE
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-45}"
targets=(promo picture prefs)
build=build/fuzz
jobs="$(nproc 2>/dev/null || echo 2)"

if [ ! -f "$build/build.ninja" ]; then
  cmake -S fuzz -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
fi
cmake --build "$build" -j "$jobs"

# The store target writes its files here; memory if there is some to spare.
scratch_root=/dev/shm
[ -d "$scratch_root" ] && [ -w "$scratch_root" ] || scratch_root="${TMPDIR:-/tmp}"
scratch="$(mktemp -d "$scratch_root/schoolday-fuzz.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

run() {
  local t="$1"
  local found="$build/found/$t" crashes="$build/crashes/$t"
  mkdir -p "$found" "$crashes" "$scratch/$t"
  # The first folder takes what is found; the corpus after it is only read.
  TMPDIR="$scratch/$t" "$build/fuzz_$t" "$found" "fuzz/corpus/$t" \
    -max_total_time="$seconds" -timeout=25 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$crashes/" >"$build/fuzz_$t.log" 2>&1
}

failed=0
pids=()
names=()
for t in "${targets[@]}"; do
  rm -f "$build/crashes/$t"/* 2>/dev/null || true
  run "$t" &
  pids+=($!)
  names+=("$t")
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || true
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || true; done

for t in "${names[@]}"; do
  log="$build/fuzz_$t.log"
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)"
  reproducers=("$build/crashes/$t"/*)
  if [ -e "${reproducers[0]}" ] || ! grep -q 'Done [0-9]* runs' "$log"; then
    failed=1
    echo "fuzz $t: FAILED (log: $log)"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|broken promise)|runtime error' "$log" | head -n 5 | sed 's/^/  /'
    for r in "${reproducers[@]}"; do [ -e "$r" ] && echo "  reproducer: $r"; done
  else
    echo "fuzz $t: ${runs:-?} inputs in ${seconds} s, nothing found"
  fi
done
exit "$failed"
