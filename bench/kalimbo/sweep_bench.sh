#!/usr/bin/env bash
# The full generator sweep (1 to 5499 Hz: 10997 files, 44176 bytes each)
# against writing the same files with no synthesis. Targets: the sweep takes
# at most twice the plain writing time, and its peak memory stays below 64 MB.
# Each is timed three times; the best run counts.
#   bench/kalimbo/sweep_bench.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
kalimbo=$build/kalimbo/kalimbo
raw_write=$build/bench/kalimbo/tone_raw_write
for program in "$kalimbo" "$raw_write"; do
  [ -x "$program" ] || { echo "Missing $program: build it first." >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "Missing /usr/bin/time (Debian package: time)." >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs a program with a fresh directory as its first argument, then the
# rest; prints "seconds peak_kb".
measure_once() {
  local program=$1
  shift
  rm -rf "$scratch/out" && mkdir "$scratch/out"
  /usr/bin/time -f '%e %M' -o "$scratch/time" "$program" "$scratch/out" "$@" </dev/null >/dev/null
  files=$(find "$scratch/out" -type f | wc -l)
  [ "$files" -eq 10997 ] || { echo "$program wrote $files files, not 10997" >&2; exit 1; }
  cat "$scratch/time"
}

# Other work on the machine only ever slows a run down: the best of three
# is the one to compare.
measure() {
  for run in 1 2 3; do measure_once "$@"; done | sort -n | head -1
}

read -r raw_seconds raw_kb < <(measure "$raw_write")
read -r sweep_seconds sweep_kb < <(measure "$kalimbo" 1 5499)

awk -v s="$sweep_seconds" -v r="$raw_seconds" -v kb="$sweep_kb" -v rkb="$raw_kb" 'BEGIN {
  printf "plain writing:  %6.2f s  %7.0f files/s  peak %5.1f MB\n", r, 10997 / r, rkb / 1024
  printf "kalimbo sweep:  %6.2f s  %7.0f files/s  peak %5.1f MB\n", s, 10997 / s, kb / 1024
  printf "sweep / writing: %.2f (target at most 2), peak memory target below 64 MB\n", s / r
  exit !(s <= 2 * r && kb < 64 * 1024)
}'
