#!/usr/bin/env bash
# The README's shard recipe, its blocks run exactly as written there, on a
# small corpus in a folder with a space in its name: with more shards than
# recordings and with fewer, as GNU parallel jobs on this machine and as the
# Slurm array's tasks run here one after another. The copies and the log must
# be those of one run, apart from the dates; a shard that loses a recording
# must fail; a corpus without recordings is no failure.
# Usage: shard_recipe_test.sh README ZOLVEX_DIR KALIMBO
# Exit code 77 (skipped) when GNU parallel is not installed.
set -euo pipefail

readme=$1
export PATH="$2:$PATH"
kalimbo=$3

command -v parallel >/dev/null ||
  { echo "GNU parallel is missing; scripts/ensure-deps.sh installs it"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The indented block after the README line "<!-- shard-recipe: NAME -->".
block() {
  awk -v marker="<!-- shard-recipe: $1 -->" '
    $0 == marker { found = 1; next }
    found && /^    / { sub(/^    /, ""); print; started = 1; next }
    found && /^$/ { if (started) print ""; next }
    found && started { exit }
  ' "$readme"
}
for name in list collisions shards job parallel shards.sh gather; do
  [ -n "$(block "$name")" ] || fail "the README has no block '$name'"
done

# Five recordings, two of them sharing the copy name take1.vsa (one run
# analyses only the first of those), among files that 'in/*.wav' does not
# match.
mkdir "$work/tones"
"$kalimbo" "$work/tones" 8 10 </dev/null >/dev/null
make_corpus() {
  mkdir -p "$1/in/folder.wav"
  cp "$work/tones/hz8.wav" "$1/in/take1.wav"
  cp "$work/tones/hz8_5.wav" "$1/in/take1.01.wav"
  cp "$work/tones/hz9.wav" "$1/in/my take.wav"
  cp "$work/tones/hz9_5.wav" "$1/in/b.wav"
  cp "$work/tones/hz10.wav" "$1/in/a'b.wav"
  cp "$work/tones/hz10.wav" "$1/in/.hidden.wav"
  echo notes >"$1/in/notes.txt"
}

reference="$work/one run"
make_corpus "$reference"
mkdir "$reference/out"
(cd "$reference" && zolvex 'in/*.wav' out 80% </dev/null >zolvex.out)
[ "$(grep -c '^File In ' "$reference/zolva-log.txt")" -eq 4 ] || fail "the one run did not log four files"

# The recipe's steps up to the jobs, in a corpus of its own. Called where a
# failure ends the test (never in a condition, which would ignore it).
prepare() {
  corpus=$1 shards=$2 nodes=:
  eval "$(block list)"
  eval "$(block shards)"
  eval "$(block job)"
}

# The whole recipe; the jobs run as "parallel" or "slurm".
run_recipe() {
  (
    prepare "$1" "$2"
    if [ "$3" = parallel ]; then
      eval "$(block parallel)"
    else
      block shards.sh >shards.sh
      for task in $(seq 0 63); do SLURM_ARRAY_TASK_ID=$task bash shards.sh; done
    fi
    eval "$(block gather)"
  )
}

same_as_one_run() {
  diff -r "$reference/out" "$1/out" >/dev/null || fail "$2: the copies differ from one run's"
  diff <(grep -v '^Date  M/D/Y' "$reference/zolva-log.txt") <(grep -v '^Date  M/D/Y' "$1/zolva-log.txt") ||
    fail "$2: the log differs from one run's"
}

for case in "64 parallel" "2 parallel" "3 slurm"; do
  read -r shards run <<<"$case"
  corpus="$work/speech corpus $shards $run"
  make_corpus "$corpus"
  echo "$case"
  run_recipe "$corpus" "$shards" "$run"
  same_as_one_run "$corpus" "$case"
done

collisions=$(cd "$corpus" && eval "$(block collisions)")
[ "$collisions" = take1 ] || fail "the collision check printed '$collisions', not take1"

# A recording gone after sharding: its shard analyses one file fewer and fails.
corpus="$work/speech corpus losing one"
make_corpus "$corpus"
(prepare "$corpus" 2)
rm "$corpus/in/b.wav"
if (cd "$corpus" && nodes=: && eval "$(block parallel)") >/dev/null 2>&1; then
  fail "a shard that lost a recording did not fail"
fi
[ "$(grep -c $'\t1\t0\tsh ' "$corpus/jobs.log")" -eq 1 ] || fail "not exactly one shard failed"

echo "no recordings"
corpus="$work/speech corpus empty"
mkdir -p "$corpus/in"
run_recipe "$corpus" 64 parallel
[ -z "$(ls -A "$corpus/out")" ] || fail "a corpus without recordings got copies"

echo "the shard recipe gives one run's copies and log"
