#!/usr/bin/env bash
# The corpus report page with 10,000 recordings in headless Chromium: the
# table shown within a second of navigation start, a sort's rows redrawn
# within a second; and the report folder's size per recording the same
# (within 10 %) for 1000 and 10,000 recordings. Prints the figures and one
# PASS or FAIL line per target; exits non-zero if any fails.
#   bench/report/report_bench.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-build}
maker=$build/bench/report/synthetic_report
[ -x "$maker" ] || { echo "Missing $maker: build it first." >&2; exit 1; }
source "$root/bench/check.sh"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vsa-report-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
declare -A bytes
for count in 1000 10000; do
  "$maker" "$scratch/r$count" "$count"
  bytes[$count]=$(du -sb "$scratch/r$count" | cut -f1)
  printf 'report of %5d recordings: %10d bytes, %7.1f bytes per recording\n' "$count" "${bytes[$count]}" \
    "$(awk -v b="${bytes[$count]}" -v n="$count" 'BEGIN { print b / n }')"
done
figures=$(node "$root/bench/report/report_bench.js" "$scratch/r10000")
figure() { sed -n "s/^$1 //p" <<<"$figures"; }
echo "10,000 recordings in Chromium: table shown $(figure shown_ms) ms after navigation start," \
  "slowest sort $(figure sort_ms) ms"
check "report of 10,000: table shown after navigation start, ms" "$(figure shown_ms)" "<" 1000
check "report of 10,000: sort click to rows redrawn, ms" "$(figure sort_ms)" "<" 1000
check "report size per recording, 10,000 against 1000" \
  "$(awk -v a="${bytes[10000]}" -v b="${bytes[1000]}" 'BEGIN { printf "%.3f", (a / 10000) / (b / 1000) }')" \
  "<=" 1.1
check "report size per recording, 1000 against 10,000" \
  "$(awk -v a="${bytes[10000]}" -v b="${bytes[1000]}" 'BEGIN { printf "%.3f", (b / 1000) / (a / 10000) }')" \
  "<=" 1.1
printf '%s\n' "${results[@]}"
exit $failed
