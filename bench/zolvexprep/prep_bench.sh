#!/usr/bin/env bash
# zolvexprep against sox on the same hour of 48 kHz stereo 24-bit recording,
# as FLAC and as WAV: `sox IN -r 11025 -c 1 -b 16 OUT` is what users type
# otherwise. Both outputs are measured against the exact 11025 Hz mean of
# the recording's tones below 5 kHz. Targets: zolvexprep at least as fast as
# sox, at an SNR at least as high. Each is timed twice; the better run counts.
#   bench/zolvexprep/prep_bench.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
build=${1:-build}
seconds=${2:-3600}
prep=$build/zolvexprep/zolvexprep
recording=$build/bench/zolvexprep/bench_recording
for program in "$prep" "$recording"; do
  [ -x "$program" ] || { echo "Missing $program: build it first." >&2; exit 1; }
done
command -v sox >/dev/null || { echo "Missing sox (Debian package: sox)." >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "Missing /usr/bin/time (Debian package: time)." >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vsa-prep-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/prep" "$scratch/sox"

# Prints "seconds peak_kb" of the better of two runs of the command.
measure() {
  for run in 1 2; do
    /usr/bin/time -f '%e %M' -o "$scratch/time" "$@" </dev/null >/dev/null
    cat "$scratch/time"
  done | sort -n | head -1
}
snr() { "$recording" snr "$1" | sed 's/^SNR \([-0-9.]*\) dB$/\1/'; }

failed=0
for kind in flac wav; do
  input=$scratch/hour.$kind
  "$recording" make "$input" "$seconds"
  read -r prep_s prep_kb < <(measure "$prep" -o "$scratch/prep" "$input")
  read -r sox_s sox_kb < <(measure sox "$input" -r 11025 -c 1 -b 16 "$scratch/sox/hour.wav")
  prep_snr=$(snr "$scratch/prep/hour.wav")
  sox_snr=$(snr "$scratch/sox/hour.wav")
  awk -v kind="$kind" -v mb="$(($(stat -c %s "$input") / 1048576))" -v seconds="$seconds" \
      -v ps="$prep_s" -v ss="$sox_s" -v pk="$prep_kb" -v sk="$sox_kb" -v pq="$prep_snr" -v sq="$sox_snr" 'BEGIN {
    printf "%s, %d s of 48 kHz stereo 24-bit (%d MB):\n", toupper(kind), seconds, mb
    printf "  zolvexprep: %6.2f s  %6.0f x real time  peak %6.1f MB  SNR %6.2f dB\n", ps, seconds / ps, pk / 1024, pq
    printf "  sox:        %6.2f s  %6.0f x real time  peak %6.1f MB  SNR %6.2f dB\n", ss, seconds / ss, sk / 1024, sq
    printf "  speed zolvexprep / sox %.2f (target at least 1), SNR difference %+.2f dB (target at least 0)\n", ss / ps, pq - sq
    exit !(ps <= ss && pq >= sq)
  }' || failed=1
  rm -f "$input"
done
exit $failed
