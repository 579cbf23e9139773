#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each: first every committed regression input once, then fresh
# fuzzing from the seed corpus for a bounded time.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]   (default $FUZZ_SECONDS, else 20)
# Each run starts afresh from the seeds, so its time stays bounded: new inputs
# go to $FUZZ_BUILD/corpus (emptied first), findings to $FUZZ_BUILD/findings;
# the committed corpus is only read.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-${FUZZ_SECONDS:-20}}
build=${FUZZ_BUILD:-build-fuzz}
targets=(number_text command_line analysis real6 frame_engine recognition)

scripts/ensure-deps.sh clang libclang-rt-dev ninja-build
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVSA_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target fuzz_targets

# A whole analysis runs both builds over every frame: keep inputs to a few dozen frames.
options_of() {
  case "$1" in
    analysis) echo "-max_len=200000 -timeout=120" ;;
    frame_engine) echo "-max_len=32769 -timeout=60" ;;
    recognition) echo "-max_len=65536 -timeout=10" ;;
    *) echo "-timeout=10" ;;
  esac
}

failed=()
for target in "${targets[@]}"; do
  binary="$build/tests/fuzz/fuzz_$target"
  corpus="$build/corpus/$target"
  findings="$build/findings/$target/"
  log="$build/fuzz_$target.log"
  rm -rf "$corpus"
  mkdir -p "$corpus" "$findings"
  regressions=()
  [ -d "tests/fuzz/regressions/$target" ] &&
    mapfile -t regressions < <(find "tests/fuzz/regressions/$target" -type f | sort)
  if [ ${#regressions[@]} -gt 0 ] && ! "$binary" "${regressions[@]}" >"$log" 2>&1; then
    echo "fuzz_$target: a regression input fails again:"
    tail -n 30 "$log"
    failed+=("$target")
    continue
  fi
  # shellcheck disable=SC2046
  if "$binary" $(options_of "$target") -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$findings" "$corpus" "tests/fuzz/corpus/$target" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$target: regression inputs passing: ${#regressions[@]};" \
      "$runs runs in $seconds s, no finding"
  else
    echo "fuzz_$target: FINDING, input in $findings" \
      "(fix it, then commit the input to tests/fuzz/regressions/$target/):"
    tail -n 40 "$log"
    failed+=("$target")
  fi
done

[ ${#failed[@]} -eq 0 ] || echo "failing targets: ${failed[*]}"
echo "fuzz: $((${#targets[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
[ ${#failed[@]} -eq 0 ]
