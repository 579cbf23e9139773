#!/usr/bin/env bash
# The Python module against the track tool, and a thread pool against one
# thread. Per file, vsa.track with its frames takes at most 1.10 x the time
# of zolvextrack (net of the tool's start-up, measured on one tiny file) on
# 3-second clips and on a one-hour file, on one core, and for the hour also
# on every usable processor (workers=N against the tool's frame pipeline);
# a pool of N threads gets the clips' summaries at least 0.75 N times as
# fast as one thread (N usable processors). Prints a table and one PASS or
# FAIL line per target; exits non-zero if any fails. Best of several runs.
#   bench/python/python_bench.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
tool=$build/zolvextrack/zolvextrack
maker=$build/bench/analysis/pass1_throughput
for program in "$tool" "$maker"; do
  [ -x "$program" ] || { echo "Missing $program: build it first." >&2; exit 1; }
done
export PYTHONPATH=$build/python
/usr/bin/python3 -c 'import vsa' || { echo "No module vsa in $build/python: build it first." >&2; exit 1; }
driver() { /usr/bin/python3 "$here/python_bench.py" "$@"; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vsa-python-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
usable=$(taskset -cp $$ | sed 's/.*: *//' | tr ',' '\n' |
  awk -F- '{ for (c = $1; c <= ($2 == "" ? $1 : $2); c++) print c }')
processors=$(wc -w <<<"$usable")
core=$(head -1 <<<"$usable")
all=$(paste -sd, <<<"$usable")

# 300 clips of 3 s cut at distinct offsets of a speech-like recording, one
# hour of it, and a tiny file for the tool's fixed cost.
"$maker" --make "$scratch/source.raw" 600
total=$(stat -c %s "$scratch/source.raw")
clip_bytes=$((3 * 11025 * 2))
mkdir "$scratch/clips" "$scratch/out"
for ((i = 0; i < 300; i++)); do
  dd if="$scratch/source.raw" of="$(printf '%s/clips/clip%04d.wav' "$scratch" "$i")" bs=65536 status=none \
    iflag=skip_bytes,count_bytes skip=$(((i * 10007 * 2) % (total - clip_bytes))) count=$clip_bytes
done
"$maker" --make "$scratch/hour.raw" 3600
head -c 100 "$scratch/source.raw" >"$scratch/tiny.raw"

# tool_seconds CPUS JOBS RUNS FILE...: the tool's best time over the files.
tool_seconds() {
  local cpus=$1 jobs=$2 runs=$3
  shift 3
  for ((run = 0; run < runs; run++)); do
    local start=$EPOCHREALTIME
    taskset -c "$cpus" "$tool" -q -j "$jobs" -o "$scratch/out" "$@" >/dev/null
    awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f\n", b - a }'
  done | sort -n | head -1
}
net() { awk -v t="$1" -v f="$2" -v n="$3" 'BEGIN { printf "%.6f", (t - f) / n }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

load_start=$(cut -d' ' -f1-3 /proc/loadavg)
source "$here/../check.sh"

fixed_one=$(tool_seconds "$core" 1 5 "$scratch/tiny.raw")
fixed_all=$(tool_seconds "$all" "$processors" 5 "$scratch/tiny.raw")
clip_tool=$(net "$(tool_seconds "$core" 1 5 "$scratch"/clips/*)" "$fixed_one" 300)
clip_python=$(taskset -c "$core" /usr/bin/python3 "$here/python_bench.py" per-file "$scratch/clips" 5)
hour_tool_one=$(net "$(tool_seconds "$core" 1 2 "$scratch/hour.raw")" "$fixed_one" 1)
hour_python_one=$(taskset -c "$core" /usr/bin/python3 "$here/python_bench.py" one "$scratch/hour.raw" 1 2)
hour_tool_all=$(net "$(tool_seconds "$all" "$processors" 5 "$scratch/hour.raw")" "$fixed_all" 1)
hour_python_all=$(driver one "$scratch/hour.raw" "$processors" 5)

printf '%-28s %12s %12s %8s\n' "per file" "zolvextrack" "vsa.track" ratio
printf '%-28s %12s %12s %8s\n' "3 s clip, one core" "$clip_tool" "$clip_python" "$(ratio "$clip_python" "$clip_tool")"
printf '%-28s %12s %12s %8s\n' "one hour, one core" "$hour_tool_one" "$hour_python_one" \
  "$(ratio "$hour_python_one" "$hour_tool_one")"
printf '%-28s %12s %12s %8s\n' "one hour, $processors processors" "$hour_tool_all" "$hour_python_all" \
  "$(ratio "$hour_python_all" "$hour_tool_all")"
check "vsa.track / zolvextrack per 3 s clip, one core" "$(ratio "$clip_python" "$clip_tool")" "<=" 1.10
check "vsa.track / zolvextrack on one hour, one core" "$(ratio "$hour_python_one" "$hour_tool_one")" "<=" 1.10
check "vsa.track / zolvextrack on one hour, $processors processors" \
  "$(ratio "$hour_python_all" "$hour_tool_all")" "<=" 1.10

# Other work on the machine slows the pool most: more runs for it.
pool_one=$(driver pool "$scratch/clips" 1 3)
pool_all=$(driver pool "$scratch/clips" "$processors" 10)
speedup=$(ratio "$pool_one" "$pool_all")
printf 'thread pool over the clips: one thread %s s, %s threads %s s, speed-up %s\n' "$pool_one" \
  "$processors" "$pool_all" "$speedup"
check "vsa.track thread pool speed-up on $processors processors" "$speedup" ">=" \
  "$(awk -v n="$processors" 'BEGIN { printf "%.2f", 0.75 * n }')"

echo "load average at start $load_start, at end $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%s\n' "${results[@]}"
exit $failed
