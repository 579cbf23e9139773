#!/usr/bin/env bash
# Every performance figure of the toolset with its target, in one run:
# pass 1 of both analyser builds against a plain double-precision analysis,
# on one core and on all usable cores; peak memory of whole analyser runs;
# whole batches of many short recordings and of one long one on all cores
# against one; the track tool's files side by side against one by one; the
# generator's sweep against plain writing; the converter against sox on an
# hour of 48 kHz stereo FLAC; the corpus report page with 10,000
# recordings in headless Chromium; the Python module against the track tool
# and its thread pool against one thread. Ends with PASS or FAIL per
# target and exits non-zero if any fails.
#   scripts/bench.sh [BUILD_DIR]     (configured as a Release build)
# Other work on the machine depresses the all-core figures most: the load
# average is shown at the start and the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-bench}

generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target plain_double pass1_throughput zolvex zolvexsw \
  zolvex_one_by_one zolvexsw_one_by_one zolvextrack kalimbo tone_raw_write zolvexprep bench_recording \
  synthetic_report
# The Python module where pybind11 is there to build it.
python_module=0
if cmake --build "$build" --target help | grep -q vsa_python_extension; then
  cmake --build "$build" -j "$(nproc)" --target vsa_python_extension
  python_module=1
fi
[ -x /usr/bin/time ] || { echo "Missing /usr/bin/time (Debian package: time)." >&2; exit 1; }
plain_double=$build/bench/analysis/plain_double
pass1=$build/bench/analysis/pass1_throughput

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vsa-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/ten" "$scratch/sparse" "$scratch/out"
recording=$scratch/ten/speech.raw
"$pass1" --make "$recording" 600
# The first sixteen frames, for the straightforward loop.
short=$scratch/short.raw
head -c $((32768 + 15 * 4096)) "$recording" >"$short"
# Zeros past the 32000-frame cap; the file holds no disk blocks.
truncate -s 140M "$scratch/sparse/zeros.raw"

processors=$(nproc)
# The first processor this script may use stands for "one core".
core=$(taskset -cp $$ | sed 's/.*: *//; s/[-,].*//')
load_start=$(cut -d' ' -f1-3 /proc/loadavg)

source "$root/bench/check.sh"
# The figure before "frames/s" in a program's line.
rate() { sed -n 's/.*: \([0-9.]*\) frames\/s.*/\1/p' | head -1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
product() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a * b }'; }

echo
echo "== machine: $processors usable processors (one core = processor $core), load average $load_start"
echo
echo "== frames per second over a 10-minute recording, best of several runs"
line=$(taskset -c "$core" "$plain_double" "$recording" 3)
echo "$line"
plain=$(rate <<<"$line")

declare -A one all
for arith in hw sw; do
  lines=$(taskset -c "$core" "$pass1" "$arith" "$recording" 3 "$short")
  echo "$lines"
  one[$arith]=$(rate <<<"$lines")
done
# All-core runs last a tenth of a second each: more of them, for a best one
# clear of the other work on the machine.
for arith in hw sw; do
  line=$("$pass1" "$arith" "$recording" 10)
  echo "$line"
  all[$arith]=$(rate <<<"$line")
done

# What the machine itself allows: the one-core run on every processor at
# once, as separate processes sharing nothing but the hardware.
usable=$(taskset -cp $$ | sed 's/.*: *//' | tr ',' '\n' | awk -F- '{ for (c = $1; c <= ($2 == "" ? $1 : $2); c++) print c }')
declare -A ceiling
for arith in hw sw; do
  for cpu in $usable; do
    taskset -c "$cpu" "$pass1" "$arith" "$recording" 2 | rate >"$scratch/ceiling.$cpu" &
  done
  wait
  ceiling[$arith]=$(cat "$scratch"/ceiling.* | awk '{ sum += $1 } END { printf "%.1f", sum }')
  printf 'pass 1 %s on every processor at once, as separate processes: %s frames/s in all\n' \
    "$arith" "${ceiling[$arith]}"
done

echo
echo "== against the plain double-precision analysis (one core) and against one core"
printf 'zolvex   (hw) one core: %s x plain double, target at least 1/4 = 0.250\n' "$(ratio "${one[hw]}" "$plain")"
printf 'zolvexsw (sw) one core: %s x plain double, target at least 1/3 = 0.333\n' "$(ratio "${one[sw]}" "$plain")"
check "hw one core / plain double" "$(ratio "${one[hw]}" "$plain")" ">=" 0.250
check "sw one core / plain double" "$(ratio "${one[sw]}" "$plain")" ">=" 0.333
for arith in hw sw; do
  printf '%s on %s processors: %s x one core, target at least 0.8 x %s = %s\n' "$arith" "$processors" \
    "$(ratio "${all[$arith]}" "${one[$arith]}")" "$processors" "$(product 0.8 "$processors")"
  check "$arith all cores / one core" "$(ratio "${all[$arith]}" "${one[$arith]}")" ">=" \
    "$(product 0.8 "$processors")"
  printf '   (separate processes on every processor reach %s x one core: the machine'"'"'s own ceiling)\n' \
    "$(ratio "${ceiling[$arith]}" "${one[$arith]}")"
done

echo
echo "== peak resident memory of whole analyser runs, target below 64 MB"
# Copies of the programs keep their log in the scratch directory.
for program in zolvex zolvexsw; do
  cp "$build/zolvex/$program" "$scratch/$program"
  for input in ten sparse; do
    rm -f "$scratch/out/"*
    status=0
    (cd "$scratch" && /usr/bin/time -f '%M %e' -o time.txt "./$program" "$scratch/$input/*" "$scratch/out" 80% \
      </dev/null >/dev/null) || status=$?
    read -r kb seconds <"$scratch/time.txt"
    source_file=$(echo "$scratch/$input/"*)
    name=$(basename "$source_file")
    copy=$scratch/out/${name%%.*}.vsa
    if [ "$status" -ne 0 ] || [ "$(stat -c %s "$copy" 2>/dev/null)" != "$(stat -c %s "$source_file")" ]; then
      echo "$program on $input: exit code $status, no complete marked copy" >&2
      exit 1
    fi
    mb=$(awk -v kb="$kb" 'BEGIN { printf "%.1f", kb / 1024 }')
    printf '%-8s on %-6s input (%4s MB): peak %5s MB, %6s s\n' "$program" "$input" \
      "$(($(stat -c %s "$source_file") / 1048576))" "$mb" "$seconds"
    check "$program peak memory on the $input input, MB" "$mb" "<" 64
  done
done

# take_part SCRIPT: a benchmark script that judges its own figures, shown
# as it runs, its PASS and FAIL lines taken into the results.
take_part() {
  local status=0
  "$1" "$build" | tee "$scratch/part.txt" || status=$?
  [ "$status" -eq 0 ] || failed=1
  while IFS= read -r line; do results+=("$line"); done < <(grep -E '^(PASS|FAIL)  ' "$scratch/part.txt")
}

echo
echo "== batches on all processors against one, net of a run's fixed cost"
take_part "$root/bench/zolvex/batch_bench.sh"

echo
echo "== the track tool's files side by side against one by one, net of a run's fixed cost"
take_part "$root/bench/zolvextrack/track_bench.sh"

echo
echo "== generator sweep against plain writing"
if "$root/bench/kalimbo/sweep_bench.sh" "$build"; then
  results+=("PASS  kalimbo sweep at most 2 x plain writing, peak below 64 MB")
else
  results+=("FAIL  kalimbo sweep at most 2 x plain writing, peak below 64 MB")
  failed=1
fi

echo
echo "== converter against sox's very-high-quality rate on an hour of 48 kHz stereo 24-bit FLAC"
take_part "$root/bench/zolvexprep/prep_bench.sh"

echo
echo "== the corpus report page with 10,000 recordings in headless Chromium"
take_part "$root/bench/report/report_bench.sh"

echo
echo "== converter over 2000 and 8000 clips, all processors against one"
take_part "$root/bench/zolvexprep/clips_bench.sh"

echo
echo "== the Python module against the track tool, a thread pool against one thread"
if [ "$python_module" = 1 ]; then
  take_part "$root/bench/python/python_bench.sh"
else
  echo "not built: no pybind11 (Debian: pybind11-dev)"
fi

echo
echo "== results ($processors processors; load average at start $load_start, at end $(cut -d' ' -f1-3 /proc/loadavg))"
printf '%s\n' "${results[@]}"
exit $failed
