# Sourced by the benchmark scripts. check LABEL VALUE OP LIMIT, OP one of
# ">=", "<" and "<=": one PASS or FAIL line in the array `results`, and
# failed=1 on a FAIL.
results=()
failed=0
check() {
  if awk -v v="$2" -v l="$4" -v op="$3" \
    'BEGIN { exit !(op == ">=" ? v >= l : op == "<" ? v < l : v <= l) }'; then
    results+=("PASS  $1: $2 $3 $4")
  else
    results+=("FAIL  $1: $2, target $3 $4")
    failed=1
  fi
}
