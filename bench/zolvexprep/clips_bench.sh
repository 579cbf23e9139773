#!/usr/bin/env bash
# zolvexprep over corpora of 2000 and 8000 clips of 3 s (44.1 kHz stereo
# FLAC, each its own file). Each time is net of a run's fixed cost (start-up
# and end, measured on a run over one clip) and the best of several runs.
# Targets: all N usable processors at least 0.75 x N times as fast as -j 1
# on one of them; the larger corpus at most 4 times as long as the smaller
# (linear work per file); on all processors faster than sox run by GNU
# parallel, one sox per clip and processor, with the same rate and very-high-
# quality resampling; peak memory below 64 MB in every run. Prints a
# table and one PASS or FAIL line per target; exits non-zero if any fails.
#   bench/zolvexprep/clips_bench.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-build}
prep=$build/zolvexprep/zolvexprep
[ -x "$prep" ] || { echo "Missing $prep: build it first." >&2; exit 1; }
command -v sox >/dev/null || { echo "Missing sox (Debian package: sox)." >&2; exit 1; }
command -v parallel >/dev/null || { echo "Missing GNU parallel (Debian package: parallel)." >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "Missing /usr/bin/time (Debian package: time)." >&2; exit 1; }
source "$root/bench/clips.sh"
source "$root/bench/check.sh"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vsa-clips-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

sox -n -r 44100 -c 2 -b 16 "$scratch/clip.flac" synth 3 pinknoise vol 0.3
for count in 1 2000 8000; do
  mkdir -p "$scratch/c$count"
  for ((i = 0; i < count; i++)); do cp "$scratch/clip.flac" "$(printf '%s/c%d/clip%05d.flac' "$scratch" "$count" "$i")"; done
done

# seconds COUNT JOBS CPUS RUNS: the best time of RUNS runs of -j JOBS on
# CPUS over the corpus of COUNT clips, and the largest peak resident memory
# in kB. The outputs of the run before are removed first, outside the timing.
seconds() {
  local count=$1 jobs=$2 cpus=$3 runs=$4
  for ((run = 0; run < runs; run++)); do
    rm -rf "$scratch/out" && mkdir "$scratch/out"
    local start=$EPOCHREALTIME
    /usr/bin/time -f '%M' -o "$scratch/peak" taskset -c "$cpus" \
      "$prep" -q -j "$jobs" -o "$scratch/out" "$scratch/c$count"/*.flac </dev/null >/dev/null
    echo "$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f", b - a }') $(cat "$scratch/peak")"
  done | sort -n | awk 'NR == 1 { best = $1 } $2 > peak { peak = $2 } END { print best, peak }'
}
# sox_seconds RUNS: the best time of RUNS runs of one sox per clip of the
# 2000, as many at a time as there are usable processors.
sox_seconds() {
  for ((run = 0; run < $1; run++)); do
    rm -rf "$scratch/out" && mkdir "$scratch/out"
    local start=$EPOCHREALTIME
    printf '%s\n' "$scratch/c2000"/*.flac | taskset -c "$all" parallel -j "$processors" --will-cite \
      sox -D {} -r 11025 -c 1 -b 16 "$scratch/out/{/.}.wav" rate -v
    awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f\n", b - a }'
  done | sort -n | head -1
}
net() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a - b }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

all=$(paste -sd, <<<"$usable")
# Other work on the machine depresses the all-processor figures most.
load_start=$(cut -d' ' -f1-3 /proc/loadavg)
read -r fixed_one _ < <(seconds 1 1 "$core" 5)
read -r fixed_all _ < <(seconds 1 "$processors" "$all" 5)
read -r one2 kb_one2 < <(seconds 2000 1 "$core" 2)
read -r all2 kb_all2 < <(seconds 2000 "$processors" "$all" 3)
read -r all8 kb_all8 < <(seconds 8000 "$processors" "$all" 3)
sox2=$(sox_seconds 2)
net_one2=$(net "$one2" "$fixed_one")
net_all2=$(net "$all2" "$fixed_all")
net_all8=$(net "$all8" "$fixed_all")

echo "$processors usable processors; load average $load_start at the start, $(cut -d' ' -f1-3 /proc/loadavg) at the end"
printf '%-26s %9s %9s %9s %8s\n' run seconds fixed net "peak MB"
row() { printf '%-26s %9.3f %9.3f %9.3f %8.1f\n' "$1" "$2" "$3" "$4" "$(awk -v k="$5" 'BEGIN { print k / 1024 }')"; }
row "2000 clips, -j 1" "$one2" "$fixed_one" "$net_one2" "$kb_one2"
row "2000 clips, -j $processors" "$all2" "$fixed_all" "$net_all2" "$kb_all2"
row "8000 clips, -j $processors" "$all8" "$fixed_all" "$net_all8" "$kb_all8"
printf '%-26s %9.3f\n' "2000 clips, parallel sox" "$sox2"

check "zolvexprep -j $processors speed-up over -j 1, 2000 clips" "$(ratio "$net_one2" "$net_all2")" ">=" \
  "$(awk -v n="$processors" 'BEGIN { printf "%.2f", 0.75 * n }')"
check "zolvexprep 8000 clips / 2000 clips, -j $processors" "$(ratio "$net_all8" "$net_all2")" "<=" 4
check "zolvexprep -j $processors time / parallel sox time, 2000 clips" "$(ratio "$all2" "$sox2")" "<" 1
for kb in "$kb_one2" "$kb_all2" "$kb_all8"; do
  check "zolvexprep peak memory, MB" "$(awk -v k="$kb" 'BEGIN { printf "%.1f", k / 1024 }')" "<" 64
done
printf '%s\n' "${results[@]}"
exit $failed
