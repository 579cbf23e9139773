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
# target; exits non-zero if any fails. Best of several runs counts, the runs
# a figure is compared with interleaved with its own.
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
mkdir "$scratch/hour" "$scratch/tiny"
"$maker" --make "$scratch/hour/hour.raw" 3600
head -c 100 "$scratch/source.raw" >"$scratch/tiny/tiny.raw"

# one_run NAME PROGRAM CORPUS CPUS [replacing]: the seconds of one run and
# its peak resident memory in kB. Each NAME writes into a folder of its own;
# with "replacing" the copies an earlier run left there stay, to be replaced.
one_run() {
  local name=$1 program=$2 corpus=$3 cpus=$4 replacing=${5:-}
  local out=$scratch/out.$name
  mkdir -p "$out"
  [ -n "$replacing" ] || rm -f "$out/"*
  local start=$EPOCHREALTIME
  (cd "$scratch" && /usr/bin/time -f '%M' -o peak.txt taskset -c "$cpus" "./$program" \
    "$scratch/$corpus/*" "$out" 80% </dev/null >/dev/null)
  echo "$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f", b - a }') $(cat "$scratch/peak.txt")"
}

# interleave CORPUS CONFIG...: each CONFIG NAME:PROGRAM:CPUS:RUNS[:replacing]
# [:quiet] run in turn, round after round, so that every configuration meets
# the machine in the same minutes (other work on the host moves a time by a
# third between minutes); best[NAME] is the best time of RUNS runs and
# peak[NAME] the largest peak in kB. A replacing configuration first runs
# once untimed, to leave the copies its runs replace; a quiet one runs with
# the busy process (busy_pid) held still.
declare -A best peak
interleave() {
  local corpus=$1 config name program cpus runs flags rounds=0 round time kb
  shift
  for config in "$@"; do
    IFS=: read -r name program cpus runs flags <<<"$config"
    best[$name]=
    peak[$name]=0
    ((runs > rounds)) && rounds=$runs
    [[ $flags == *replacing* ]] && one_run "$name" "$program" "$corpus" "$cpus" >/dev/null
  done
  for ((round = 0; round < rounds; round++)); do
    for config in "$@"; do
      IFS=: read -r name program cpus runs flags <<<"$config"
      ((round < runs)) || continue
      [[ $flags == *quiet* ]] && kill -STOP "$busy_pid"
      read -r time kb < <(one_run "$name" "$program" "$corpus" "$cpus" \
        "$([[ $flags == *replacing* ]] && echo replacing)")
      [[ $flags == *quiet* ]] && kill -CONT "$busy_pid"
      if [ -z "${best[$name]}" ] || awk -v a="$time" -v b="${best[$name]}" 'BEGIN { exit !(a < b) }'; then
        best[$name]=$time
      fi
      ((kb <= peak[$name])) || peak[$name]=$kb
    done
  done
}

# net SECONDS FIXED, speed-up ONE ALL and share_of SHARE N, as in the table.
net() { awk -v t="$1" -v f="$2" 'BEGIN { printf "%.3f", t - f }'; }
speed_up() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
share_of() { awk -v s="$1" -v n="$2" 'BEGIN { printf "%.2f", s * n }'; }

all=$(paste -sd, <<<"$usable")
load_start=$(cut -d' ' -f1-3 /proc/loadavg)
source "$(dirname "$0")/../check.sh"

# One-core and all-core runs of a line are interleaved, and the one-by-one
# batch on every processor shows what the look-ahead adds under the same
# conditions.
printf '%-9s %-8s %8s %8s %8s %8s %9s %11s %8s\n' program corpus "fixed 1" "fixed $processors" \
  "net 1" "net $processors" speed-up "one-by-one" "peak MB"
for program in zolvex zolvexsw; do
  interleave tiny "f1:$program:$core:3" "fa:$program:$all:3"
  fixed_one=${best[f1]} fixed_all=${best[fa]}
  for corpus in clips3 clips10 hour; do
    # Other work on the machine slows the all-core runs most, and by more
    # from one run to the next: they get more tries; so do the short
    # one-core runs, which the comparison with the one-by-one batch takes.
    one_runs=$([ "$corpus" = hour ] && echo 3 || echo 5)
    interleave "$corpus" "one:$program:$core:$one_runs" "all:$program:$all:10" \
      "ref:${program}_one_by_one:$core:$one_runs" "ref_all:${program}_one_by_one:$all:4"
    net_one=$(net "${best[one]}" "$fixed_one")
    net_all=$(net "${best[all]}" "$fixed_all")
    speedup=$(speed_up "$net_one" "$net_all")
    reference_speedup=$(speed_up "$net_one" "$(net "${best[ref_all]}" "$fixed_all")")
    mb=$(awk -v kb="${peak[all]}" 'BEGIN { printf "%.1f", kb / 1024 }')
    printf '%-9s %-8s %8.3f %8.3f %8.3f %8.3f %9s %11s %8s\n' "$program" "$corpus" "$fixed_one" \
      "$fixed_all" "$net_one" "$net_all" "$speedup" "$reference_speedup" "$mb"
    share=$([ "$corpus" = hour ] && echo 0.8 || echo 0.75)
    check "$program $corpus speed-up on $processors processors" "$speedup" ">=" "$(share_of "$share" "$processors")"
    check "$program $corpus peak memory, MB" "$mb" "<" 64
    check "$program $corpus one core against the one-by-one batch, time ratio" \
      "$(awk -v a="${best[one]}" -v b="${best[ref]}" 'BEGIN { printf "%.3f", a / b }')" "<=" 1.02
  done

  # Each run replaces the copy the run before left.
  interleave hour "one:$program:$core:3" "all:$program:$all:6:replacing"
  net_all=$(net "${best[all]}" "$fixed_all")
  speedup=$(speed_up "$(net "${best[one]}" "$fixed_one")" "$net_all")
  printf '%-9s hour, each run replacing the copy the run before left: net %.3f s, speed-up %s\n' "$program" \
    "$net_all" "$speedup"
  check "$program hour replacing its older copy, speed-up on $processors processors" "$speedup" ">=" \
    "$(share_of 0.8 "$processors")"

  # Another process keeps one processor busy (not the one-core runs' own):
  # every worker that shares it gets only part of it, and must not hold up
  # the others. The one-core runs between, with that process held still,
  # are the unloaded core the target speaks of.
  if [ "$processors" -gt 1 ]; then
    busy=$(tail -1 <<<"$usable")
    taskset -c "$busy" bash -c 'while :; do :; done' &
    busy_pid=$!
    trap 'kill -CONT "$busy_pid" 2>/dev/null; kill "$busy_pid" 2>/dev/null; rm -rf "$scratch"' EXIT
    for corpus in clips3 hour; do
      interleave "$corpus" "one:$program:$core:3:quiet" "all:$program:$all:8"
      net_all=$(net "${best[all]}" "$fixed_all")
      speedup=$(speed_up "$(net "${best[one]}" "$fixed_one")" "$net_all")
      printf '%-9s %-8s with processor %s kept busy by another process: net %.3f s, speed-up %s\n' "$program" \
        "$corpus" "$busy" "$net_all" "$speedup"
      check "$program $corpus beside a busy processor, speed-up on $processors processors" "$speedup" ">=" \
        "$(share_of 0.75 $((processors - 1)))"
    done
    kill "$busy_pid"
    wait "$busy_pid" 2>/dev/null || true
  fi
done

echo "load average at start $load_start, at end $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%s\n' "${results[@]}"
exit $failed
