#!/usr/bin/env bash
# zolvexprep against sox on one hour of 48 kHz stereo 24-bit FLAC:
# `sox -D IN -r 11025 -c 1 -b 16 OUT rate -v` is what users type otherwise
# for the same very-high-quality resampling, undithered. Targets: zolvexprep
# at least 2.5 times as fast, peak memory below 64 MB. Both outputs are also
# measured against the exact 11025 Hz mean of the recording's tones below
# 5 kHz, shown beside. Each program is timed three times; the best run counts.
#   bench/zolvexprep/prep_bench.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-build}
seconds=${2:-3600}
prep=$build/zolvexprep/zolvexprep
recording=$build/bench/zolvexprep/bench_recording
for program in "$prep" "$recording"; do
  [ -x "$program" ] || { echo "Missing $program: build it first." >&2; exit 1; }
done
command -v sox >/dev/null || { echo "Missing sox (Debian package: sox)." >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "Missing /usr/bin/time (Debian package: time)." >&2; exit 1; }
source "$root/bench/check.sh"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vsa-prep-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
input=$scratch/hour.flac
"$recording" make "$input" "$seconds"

# Prints "seconds peak_kb": the best time of three runs, the largest peak.
measure() {
  for run in 1 2 3; do
    local start=$EPOCHREALTIME
    /usr/bin/time -f '%M' -o "$scratch/peak" "$@" </dev/null >/dev/null
    echo "$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f", b - a }') $(cat "$scratch/peak")"
  done | sort -n | awk 'NR == 1 { best = $1 } $2 > peak { peak = $2 } END { print best, peak }'
}
snr() { "$recording" snr "$1" | sed 's/^SNR \([-0-9.]*\) dB$/\1/'; }

load_start=$(cut -d' ' -f1-3 /proc/loadavg)
read -r prep_s prep_kb < <(measure "$prep" -q -O "$scratch/prep.wav" "$input")
read -r sox_s sox_kb < <(measure sox -D "$input" -r 11025 -c 1 -b 16 "$scratch/sox.wav" rate -v)
awk -v mb="$(($(stat -c %s "$input") / 1048576))" -v seconds="$seconds" -v load="$load_start" \
    -v end="$(cut -d' ' -f1-3 /proc/loadavg)" -v ps="$prep_s" -v ss="$sox_s" -v pk="$prep_kb" -v sk="$sox_kb" \
    -v pq="$(snr "$scratch/prep.wav")" -v sq="$(snr "$scratch/sox.wav")" 'BEGIN {
  printf "FLAC, %d s of 48 kHz stereo 24-bit (%d MB); load average %s at the start, %s at the end:\n", seconds, mb, load, end
  printf "  zolvexprep: %7.2f s  %6.0f x real time  peak %6.1f MB  SNR %6.2f dB\n", ps, seconds / ps, pk / 1024, pq
  printf "  sox -v:     %7.2f s  %6.0f x real time  peak %6.1f MB  SNR %6.2f dB\n", ss, seconds / ss, sk / 1024, sq
}'
check "zolvexprep speed over sox -D ... rate -v, FLAC hour" "$(awk -v a="$sox_s" -v b="$prep_s" 'BEGIN { printf "%.2f", a / b }')" ">=" 2.5
check "zolvexprep peak memory on the FLAC hour, MB" "$(awk -v k="$prep_kb" 'BEGIN { printf "%.1f", k / 1024 }')" "<" 64
printf '%s\n' "${results[@]}"
exit $failed
