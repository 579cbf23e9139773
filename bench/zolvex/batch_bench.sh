#!/usr/bin/env bash
# The analyser's batch on all usable processors against one, for corpora of
# short recordings and one long one: 600 clips of 3 s and 120 clips of 10 s,
# cut at distinct offsets of a speech-like recording, and one file of an
# hour. Each time is net of a run's fixed cost (start-up and end, measured
# on a batch of one tiny file). Targets: the clip corpora at least 0.75 x N
# times as fast on N processors as on one, the hour at least 0.8 x N, also
# when each run replaces the copy the one before left; with another process
# keeping one processor busy, the 3 s clips and the hour at least
# 0.75 x (N - 1) times as fast on all N as on one unloaded core; peak
# memory below 64 MB; and on one core the batch no slower than the
# one-by-one batch (within 2 %). Prints a table and one PASS or FAIL line per
# target; exits non-zero if any fails. Best of several runs counts.
#   bench/zolvex/batch_bench.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
maker=$build/bench/analysis/pass1_throughput
for program in "$build/zolvex/zolvex" "$build/zolvex/zolvexsw" "$build/zolvex/zolvex_one_by_one" \
  "$build/zolvex/zolvexsw_one_by_one" "$maker"; do
  [ -x "$program" ] || { echo "Missing $program: build it first." >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "Missing /usr/bin/time (Debian package: time)." >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vsa-batch-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
# Copies of the programs keep their logs in the scratch folder.
for program in zolvex zolvexsw zolvex_one_by_one zolvexsw_one_by_one; do
  cp "$build/zolvex/$program" "$scratch/"
done

source "$(dirname "$0")/../clips.sh"
"$maker" --make "$scratch/source.raw" 600
cut_clips "$scratch/source.raw" "$scratch/clips3" 600 3 10007
cut_clips "$scratch/source.raw" "$scratch/clips10" 120 10 50021
mkdir "$scratch/hour" "$scratch/tiny" "$scratch/out"
"$maker" --make "$scratch/hour/hour.raw" 3600
head -c 100 "$scratch/source.raw" >"$scratch/tiny/tiny.raw"

# seconds PROGRAM CORPUS CPUS RUNS [replacing]: the best time of RUNS runs on
# CPUS, and the largest peak resident memory in kB. With "replacing", every
# run replaces the copies an earlier run left under the same names.
seconds() {
  local program=$1 corpus=$2 cpus=$3 runs=$4 replacing=${5:-}
  if [ -n "$replacing" ]; then
    rm -f "$scratch/out/"*
    (cd "$scratch" && "./$program" "$scratch/$corpus/*" "$scratch/out" 80% </dev/null >/dev/null)
  fi
  for ((run = 0; run < runs; run++)); do
    [ -n "$replacing" ] || rm -f "$scratch/out/"*
    local start=$EPOCHREALTIME
    (cd "$scratch" && /usr/bin/time -f '%M' -o peak.txt taskset -c "$cpus" "./$program" \
      "$scratch/$corpus/*" "$scratch/out" 80% </dev/null >/dev/null)
    echo "$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f", b - a }') $(cat "$scratch/peak.txt")"
  done | sort -n | awk 'NR == 1 { best = $1 } $2 > peak { peak = $2 } END { print best, peak }'
}

all=$(paste -sd, <<<"$usable")
load_start=$(cut -d' ' -f1-3 /proc/loadavg)
source "$(dirname "$0")/../check.sh"

declare -A net_one_of fixed_all_of
# The one-by-one batch on every processor shows what the look-ahead adds
# under the same conditions.
printf '%-9s %-8s %8s %8s %8s %8s %9s %11s %8s\n' program corpus "fixed 1" "fixed $processors" \
  "net 1" "net $processors" speed-up "one-by-one" "peak MB"
for program in zolvex zolvexsw; do
  read -r fixed_one _ < <(seconds "$program" tiny "$core" 3)
  read -r fixed_all _ < <(seconds "$program" tiny "$all" 3)
  fixed_all_of[$program]=$fixed_all
  for corpus in clips3 clips10 hour; do
    # Other work on the machine slows the all-core runs most, and by more
    # from one run to the next: they get more tries; so do the short
    # one-core runs, which the comparison with the one-by-one batch takes.
    one_runs=$([ "$corpus" = hour ] && echo 3 || echo 5)
    read -r one _ < <(seconds "$program" "$corpus" "$core" $one_runs)
    read -r every peak < <(seconds "$program" "$corpus" "$all" 10)
    read -r reference _ < <(seconds "${program}_one_by_one" "$corpus" "$core" $one_runs)
    read -r reference_all _ < <(seconds "${program}_one_by_one" "$corpus" "$all" 4)
    net_one=$(awk -v t="$one" -v f="$fixed_one" 'BEGIN { printf "%.3f", t - f }')
    net_one_of[$program $corpus]=$net_one
    net_all=$(awk -v t="$every" -v f="$fixed_all" 'BEGIN { printf "%.3f", t - f }')
    speedup=$(awk -v a="$net_one" -v b="$net_all" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
    reference_speedup=$(awk -v a="$net_one" -v t="$reference_all" -v f="$fixed_all" \
      'BEGIN { printf "%.2f", (t > f ? a / (t - f) : 0) }')
    mb=$(awk -v kb="$peak" 'BEGIN { printf "%.1f", kb / 1024 }')
    printf '%-9s %-8s %8.3f %8.3f %8.3f %8.3f %9s %11s %8s\n' "$program" "$corpus" "$fixed_one" \
      "$fixed_all" "$net_one" "$net_all" "$speedup" "$reference_speedup" "$mb"
    share=$([ "$corpus" = hour ] && echo 0.8 || echo 0.75)
    check "$program $corpus speed-up on $processors processors" "$speedup" ">=" \
      "$(awk -v s="$share" -v n="$processors" 'BEGIN { printf "%.2f", s * n }')"
    check "$program $corpus peak memory, MB" "$mb" "<" 64
    check "$program $corpus one core against the one-by-one batch, time ratio" \
      "$(awk -v a="$one" -v b="$reference" 'BEGIN { printf "%.3f", a / b }')" "<=" 1.02
  done
done
# net SECONDS FIXED and speed-up ONE ALL, as in the table.
net() { awk -v t="$1" -v f="$2" 'BEGIN { printf "%.3f", t - f }'; }
speed_up() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
share_of() { awk -v s="$1" -v n="$2" 'BEGIN { printf "%.2f", s * n }'; }

echo
echo "the hour on $processors processors, each run replacing the copy the run before left"
for program in zolvex zolvexsw; do
  read -r every _ < <(seconds "$program" hour "$all" 6 replacing)
  speedup=$(speed_up "${net_one_of[$program hour]}" "$(net "$every" "${fixed_all_of[$program]}")")
  printf '%-9s hour, replacing: net %.3f s, speed-up %s\n' "$program" "$(net "$every" "${fixed_all_of[$program]}")" "$speedup"
  check "$program hour replacing its older copy, speed-up on $processors processors" "$speedup" ">=" \
    "$(share_of 0.8 "$processors")"
done

# Another process keeps one processor busy (not the one-core runs' own):
# every worker that shares it gets only part of it, and must not hold up
# the others.
if [ "$processors" -gt 1 ]; then
  busy=$(tail -1 <<<"$usable")
  taskset -c "$busy" bash -c 'while :; do :; done' &
  busy_pid=$!
  trap 'kill "$busy_pid" 2>/dev/null; rm -rf "$scratch"' EXIT
  echo
  echo "with processor $busy kept busy by another process, on all $processors processors"
  for program in zolvex zolvexsw; do
    for corpus in clips3 hour; do
      read -r every _ < <(seconds "$program" "$corpus" "$all" 8)
      speedup=$(speed_up "${net_one_of[$program $corpus]}" "$(net "$every" "${fixed_all_of[$program]}")")
      printf '%-9s %-8s net %.3f s, speed-up %s\n' "$program" "$corpus" "$(net "$every" "${fixed_all_of[$program]}")" \
        "$speedup"
      check "$program $corpus beside a busy processor, speed-up on $processors processors" "$speedup" ">=" \
        "$(share_of 0.75 $((processors - 1)))"
    done
  done
  kill "$busy_pid"
fi

echo "load average at start $load_start, at end $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%s\n' "${results[@]}"
exit $failed
