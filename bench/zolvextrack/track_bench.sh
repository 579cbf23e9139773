#!/usr/bin/env bash
# The track tool on 600 clips of 3 s, cut at distinct offsets of a
# speech-like recording: the files side by side on every usable processor
# (-j N) against one by one (-j 1), each time net of a run's fixed cost
# (start-up and end, measured on a run of one clip). Every output is
# written: tables, plots, marked copies and the summary. Targets: at least
# 0.75 x N times as fast on N processors; peak memory below 64 MB. Best of
# several runs counts. Prints a table and one PASS or FAIL line per target;
# exits non-zero if any fails.
#   bench/zolvextrack/track_bench.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
maker=$build/bench/analysis/pass1_throughput
track=$build/zolvextrack/zolvextrack
for program in "$track" "$maker"; do
  [ -x "$program" ] || { echo "Missing $program: build it first." >&2; exit 1; }
done
track=$(realpath "$track")
[ -x /usr/bin/time ] || { echo "Missing /usr/bin/time (Debian package: time)." >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vsa-track-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "$0")/../clips.sh"
source "$(dirname "$0")/../check.sh"
"$maker" --make "$scratch/source.raw" 600
cut_clips "$scratch/source.raw" "$scratch/clips3" 600 3 10007
mkdir "$scratch/one"
cp "$scratch/clips3/clip0000.wav" "$scratch/one/"
all=$(paste -sd, <<<"$usable")

# seconds ARITH CORPUS JOBS RUNS: the best time of RUNS runs, and the largest peak
# resident memory in kB.
seconds() {
  local arith=$1 corpus=$2 jobs=$3 runs=$4
  for ((run = 0; run < runs; run++)); do
    rm -rf "$scratch/out" && mkdir -p "$scratch/out/marked"
    local start=$EPOCHREALTIME
    (cd "$scratch" && /usr/bin/time -f '%M' -o peak.txt taskset -c "$all" "$track" -q -a "$arith" -j "$jobs" \
      -o out --marked out/marked --summary out/all.csv "$corpus"/* </dev/null >/dev/null)
    echo "$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f", b - a }') $(cat "$scratch/peak.txt")"
  done | sort -n | awk 'NR == 1 { best = $1 } $2 > peak { peak = $2 } END { print best, peak }'
}

load_start=$(cut -d' ' -f1-3 /proc/loadavg)
printf '%-8s %8s %8s %8s %8s %9s %8s\n' arith "fixed 1" "fixed $processors" "net 1" "net $processors" \
  speed-up "peak MB"
for arith in hw sw; do
  read -r fixed_one _ < <(seconds "$arith" one 1 5)
  read -r fixed_all _ < <(seconds "$arith" one "$processors" 5)
  read -r one _ < <(seconds "$arith" clips3 1 5)
  # Other work on the machine slows the all-core runs most: they get more tries.
  read -r every peak < <(seconds "$arith" clips3 "$processors" 10)
  net_one=$(awk -v t="$one" -v f="$fixed_one" 'BEGIN { printf "%.3f", t - f }')
  net_all=$(awk -v t="$every" -v f="$fixed_all" 'BEGIN { printf "%.3f", t - f }')
  speedup=$(awk -v a="$net_one" -v b="$net_all" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
  mb=$(awk -v kb="$peak" 'BEGIN { printf "%.1f", kb / 1024 }')
  printf '%-8s %8.3f %8.3f %8.3f %8.3f %9s %8s\n' "$arith" "$fixed_one" "$fixed_all" "$net_one" "$net_all" \
    "$speedup" "$mb"
  check "zolvextrack -a $arith clips3 speed-up on $processors processors" "$speedup" ">=" \
    "$(awk -v n="$processors" 'BEGIN { printf "%.2f", 0.75 * n }')"
  check "zolvextrack -a $arith clips3 peak memory at -j $processors, MB" "$mb" "<" 64
done
echo "load average at start $load_start, at end $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%s\n' "${results[@]}"
exit $failed
