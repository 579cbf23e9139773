#!/usr/bin/env bash
# zolvexprep over corpora of 2000 and 8000 clips of 3 s (44.1 kHz stereo
# FLAC): the larger takes at most 4 times as long as the smaller (linear
# work per file), all usable processors at least 0.75 x N times as fast as
# -j 1, and peak memory below 64 MB. Prints PASS or FAIL per target.
#   bench/zolvexprep/clips_bench.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-build}
prep=$build/zolvexprep/zolvexprep
[ -x "$prep" ] || { echo "Missing $prep: build it first." >&2; exit 1; }
command -v sox >/dev/null || { echo "Missing sox (Debian package: sox)." >&2; exit 1; }
source "$root/bench/check.sh"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vsa-clips-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
processors=$(nproc)
sox -n -r 44100 -c 2 -b 16 "$scratch/clip.flac" synth 3 pinknoise vol 0.3
for count in 2000 8000; do
  mkdir -p "$scratch/c$count"
  for ((i = 0; i < count; i++)); do cp "$scratch/clip.flac" "$(printf '%s/c%d/clip%05d.flac' "$scratch" "$count" "$i")"; done
done
# seconds_and_kb COUNT JOBS
run() {
  rm -rf "$scratch/out" && mkdir "$scratch/out"
  /usr/bin/time -f '%e %M' -o "$scratch/time" "$prep" -q -j "$2" -o "$scratch/out" "$scratch/c$1"/*.flac >/dev/null
  cat "$scratch/time"
}
read -r all2 kb2 < <(run 2000 "$processors")
read -r all8 kb8 < <(run 8000 "$processors")
read -r one2 kb1 < <(run 2000 1)
printf '2000 clips: %s s on %s processors, %s s on one; 8000 clips: %s s\n' "$all2" "$processors" "$one2" "$all8"
check "zolvexprep 8000 clips / 2000 clips" "$(awk -v a="$all8" -v b="$all2" 'BEGIN { printf "%.2f", a / b }')" "<=" 4
check "zolvexprep -j $processors speed-up over -j 1" "$(awk -v a="$one2" -v b="$all2" 'BEGIN { printf "%.2f", a / b }')" ">=" \
  "$(awk -v n="$processors" 'BEGIN { printf "%.2f", 0.75 * n }')"
for kb in "$kb2" "$kb8" "$kb1"; do check "zolvexprep peak memory, MB" "$(awk -v k="$kb" 'BEGIN { printf "%.1f", k / 1024 }')" "<" 64; done
printf '%s\n' "${results[@]}"
exit $failed
