#!/usr/bin/env bash
# The console kit in a real console: a Windows program under Wine in a tmux
# window, keys typed into it as a user types them.
#   tests/windows/console_test.sh WINE_PREFIX KIT_DRIVER_EXE KALIMBO_EXE ZOLVEX_EXE
set -euo pipefail
mkdir -p "$1"
prefix=$(cd "$1" && pwd)
driver=$2
kalimbo=$3
zolvex=$4
wine_run=$(cd "$(dirname "$0")/../../scripts" && pwd)/wine-run.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/vsa-console.XXXXXX")
server=vsa-console-$$
trap 'tmux -L "$server" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  echo "  marks: $(tr '\n' ' ' <"$work/marks" 2>/dev/null)"
  echo "  screen:"
  tmux -L "$server" capture-pane -p -t vsa 2>/dev/null | sed '/^$/d; s/^/    /' || true
  failures=$((failures + 1))
}

# Runs COMMAND (shell text) in a new console; its status goes to $work/status.
open_console() {
  tmux -L "$server" kill-server 2>/dev/null || true
  rm -f "$work/marks" "$work/status"
  cat >"$work/run.sh" <<RUN
#!/bin/sh
trap '' INT  # Ctrl-C is the program's to take, not this shell's
$1
echo \$? >"$work/status"
sleep 30
RUN
  chmod +x "$work/run.sh"
  tmux -L "$server" new-session -d -s vsa -x 80 -y 25 "$work/run.sh"
}

# Starts the driver with PLAN in a new console; BEFORE is shell text run first in it.
start() {
  local plan=$1 before=${2:-}
  open_console "$before
KIT_DRIVER_PLAN='$plan' KIT_DRIVER_MESSAGE='Invalid Ouput Path.' '$wine_run' '$prefix' '$driver' 2>'$work/marks'"
  until_true 'grep -qx ready "$work/marks"' || fail "$plan: the driver never started"
}

until_true() {
  for _ in $(seq 1 200); do
    if eval "$1" 2>/dev/null; then return 0; fi
    sleep 0.1
  done
  return 1
}

keys() { tmux -L "$server" send-keys -t vsa "$@"; }
ended_with() { until_true '[ -s "$work/status" ]' && [ "$(cat "$work/status")" = "$1" ]; }
marks() { tr '\n' ' ' <"$work/marks"; }
screen_has() { tmux -L "$server" capture-pane -p -t vsa | grep -qF -- "$1"; }

# Each key by itself: its codes, one per read. Arrows and function keys are
# the extended key (0, then the scan code); ESC is 27 by its key.
while read -r key codes; do
  start "codes $(wc -w <<<"$codes")"
  keys "$key"
  until_true '[ -s "$work/status" ]' || true
  [ "$(marks)" = "ready $codes " ] || fail "key $key: codes $(marks), not $codes"
done <<'KEYS'
Left 0 75
Up 0 72
F1 0 59
Escape 27
a 97
Enter 13
KEYS

# At a poll point an arrow is read and dropped, two codes in two polls; ESC
# then stops the program: three beeps, the message, the release, status 0.
start poll-until-abort
keys Left
sleep 1
[ ! -s "$work/status" ] && ! grep -q released "$work/marks" || fail "an arrow key stopped the program"
keys Escape
ended_with 0 || fail "ESC: status $(cat "$work/status" 2>/dev/null)"
grep -qx released "$work/marks" || fail "ESC: nothing released"
screen_has "Program halted by user." || fail "ESC: no message"

# Ctrl-C ends the program at once: ^C on the console, status 255, nothing released.
start wait
keys C-c
ended_with 255 || fail "Ctrl-C: status $(cat "$work/status" 2>/dev/null)"
screen_has "^C" || fail "Ctrl-C: no ^C on the console"
! grep -q 'key taken\|released' "$work/marks" || fail "Ctrl-C: the program went on"

# A fatal message waits for any key on the console, then ends with status 0.
start fatal
until_true 'screen_has "Press any key to exit program..."' || fail "fatal: no prompt"
screen_has "Invalid Ouput Path." || fail "fatal: no message"
sleep 0.5
[ ! -s "$work/status" ] || fail "fatal: ended without a key"
keys x
ended_with 0 || fail "fatal: status $(cat "$work/status" 2>/dev/null) after a key"

# Clear screen on a real console: what stood there before is gone.
start clear "echo text-before-the-program"
ended_with 0 || fail "clear: status"
! screen_has text-before-the-program || fail "clear: the screen was not cleared"

# A program's own poll points: the generator's sweep goes on past an arrow
# key and stops at ESC after the step it is on.
mkdir "$work/tones"
open_console "'$wine_run' '$prefix' '$kalimbo' '$work/tones' 1 5499"
until_true 'screen_has " Hz..."' || fail "kalimbo: no step"
keys Left
sleep 1
[ ! -s "$work/status" ] || fail "kalimbo: an arrow key stopped the sweep"
keys Escape
ended_with 0 || fail "kalimbo: ESC: status $(cat "$work/status" 2>/dev/null)"
screen_has "Program halted by user." || fail "kalimbo: no message after ESC"
steps=$(find "$work/tones" -name '*.wav' | wc -l)
[ "$steps" -lt 10998 ] || fail "kalimbo: ESC did not stop the sweep"
[ -z "$(find "$work/tones" -name '.*')" ] || fail "kalimbo: an unfinished file left behind"

# Ctrl-C while a marked copy is being written: the unfinished file goes, an
# older copy of that name stays as it was.
mkdir "$work/in" "$work/out"
head -c 20000000 /dev/zero >"$work/in/long.wav"
echo older >"$work/out/long.vsa"
open_console "cd '$work' && '$wine_run' '$prefix' '$zolvex' in/long.wav out 80%"
# (a recording this long is copied under a numbered name while it is analysed)
until_true '[ -n "$(find "$work/out" -name ".long.vsa*.part")" ]' || fail "zolvex: no marked copy begun"
keys C-c
ended_with 255 || fail "zolvex: Ctrl-C: status $(cat "$work/status" 2>/dev/null)"
[ "$(ls -A "$work/out")" = long.vsa ] || fail "zolvex: Ctrl-C left: $(ls -A "$work/out" | tr '\n' ' ')"
[ "$(cat "$work/out/long.vsa")" = older ] || fail "zolvex: Ctrl-C: the older copy changed"
rm -rf "$work/in" "$work/out"

# Off a console (a file, a pipe, NUL) every byte is one code, Ctrl-Z and
# zero bytes too, and the end of the input is no key: nothing waits.
off_console() {
  local plan=$1
  shift
  KIT_DRIVER_PLAN=$plan "$wine_run" "$prefix" "$driver" "$@" 2>"$work/marks" >"$work/screen" && echo 0 >"$work/status" ||
    echo $? >"$work/status"
}
printf '\r\n\032\000x' >"$work/keys"
off_console "codes 6" <"$work/keys"
[ "$(marks)" = "ready 13 10 26 0 120 end " ] || fail "a file: codes $(marks)"
printf 'a\033' | off_console "poll 3"
[ "$(marks)" = "ready released " ] && grep -q "Program halted by user." "$work/screen" ||
  fail "a pipe: ESC at the second poll: $(marks)"
off_console wait </dev/null
[ "$(marks)" = "ready key taken " ] || fail "NUL: the wait for a key: $(marks)"

[ "$failures" -eq 0 ] || exit 1
echo "console: all cases passed"
