#!/usr/bin/env bash
# The Windows programs on files and folders as Windows users have them:
# names with spaces, a read-only recording, either separator, the log beside
# the program, a recording that is its own marked copy, and nothing hidden
# left behind.
#   tests/windows/files_test.sh WINE_PREFIX WINDOWS_BUILD
set -euo pipefail
mkdir -p "$1"
prefix=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
wine_run=$(cd "$(dirname "$0")/../../scripts" && pwd)/wine-run.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/vsa-files.XXXXXX")
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

tools="$work/my tools"
mkdir -p "$tools" "$work/tones here" "$work/in put" "$work/out dir"
for program in kalimbo zolvex zolvextrack; do cp "$build/$program/$program.exe" "$tools/"; done
cd "$work"

run() { "$wine_run" "$prefix" "$@" </dev/null; }

run "$tools/kalimbo.exe" 'tones here' 10 10 >kalimbo.out || fail "kalimbo: status $?"
[ "$(stat -c %s 'tones here/hz10.wav' 2>/dev/null)" = 44176 ] || fail "kalimbo: no tone file in a folder with a space"
cp 'tones here/hz10.wav' 'in put/take one.wav'
cp 'in put/take one.wav' original
chmod 444 'in put/take one.wav'

status=0
run "$tools/zolvex.exe" 'in put\*.wav' 'out dir' 80% >zolvex.out || status=$?
[ "$status" = 0 ] || fail "zolvex: status $status"
grep -qF $'File Out            = out dir\\take one.vsa\r' zolvex.out || fail "zolvex: no result for the read-only input"
[ "$(stat -c %s 'out dir/take one.vsa' 2>/dev/null)" = 44176 ] || fail "zolvex: no whole marked copy"
cmp -s original 'in put/take one.wav' || fail "zolvex: the input changed"
[ "$(stat -c %a 'in put/take one.wav')" = 444 ] || fail "zolvex: the input is no longer read-only"
[ "$(ls -A 'out dir')" = "take one.vsa" ] || fail "zolvex: left behind: $(ls -A 'out dir')"
grep -qF $'File In             = in put\\take one.wav\r' "$tools/zolva-log.txt" ||
  fail "zolvex: no log entry beside the program"
[ ! -e zolva-log.txt ] || fail "zolvex: a log in the current folder"
# The local date and time of the system clock (a minute turning over between
# the two readings is taken too).
logged=$(grep -a '^Date' "$tools/zolva-log.txt" | tr -d '\r' | sed 's/.*= //')
for minutes_ago in 0 1; do
  stamp=$(date -d "-$minutes_ago min" '+%-m/%-d/%Y %-H.%-M')
  [ "$logged" = "$stamp" ] && break
done
[ "$logged" = "$stamp" ] || fail "zolvex: logged at $logged, not $(date '+%-m/%-d/%Y %-H.%-M')"

# '/' is taken as a separator too; the copy's own folder is written with '\'.
status=0
run "$tools/zolvex.exe" 'in put/take*' 'out dir/' 100 >slashes.out || status=$?
grep -qF $'File Out            = out dir\\take one.vsa\r' slashes.out || fail "zolvex with '/': no result"

# A match that is its own marked copy is skipped, told by file identity.
run "$tools/zolvex.exe" 'out dir\*.vsa' 'OUT DIR' 80% >self.out || true
grep -qF $'Skipped out dir\\take one.vsa: its marked copy would replace the file itself.\r' self.out ||
  fail "zolvex: its own copy not skipped: $(tr -d '\r' <self.out | tail -3)"

mkdir tracks
if [ -f "$build/zolvexprep/zolvexprep.exe" ]; then
  # The converter on the read-only input in a folder with a space: an
  # 11025 Hz mono 16-bit recording's samples pass as they are (as many as
  # the tone file's header says), the input stays as it was.
  cp "$build/zolvexprep/zolvexprep.exe" "$tools/"
  run "$tools/zolvexprep.exe" -o 'out dir' 'in put\take one.wav' >prep.out 2>&1 || fail "zolvexprep: status $?"
  grep -qF 'in put\take one.wav -> out dir\take one.wav: WAV Signed 16 bit PCM, 11025 Hz, 1 channel' prep.out ||
    fail "zolvexprep: no summary: $(tr -d '\r' <prep.out)"
  cmp -s <(head -c 44144 original | tail -c +45) <(tail -c +45 'out dir/take one.wav') ||
    fail "zolvexprep: the samples of a canonical input did not pass unchanged"
  cmp -s original 'in put/take one.wav' || fail "zolvexprep: the input changed"
  # Through a pipe into standard input and out of standard output: bytes, not text.
  cat 'in put/take one.wav' | "$wine_run" "$prefix" "$tools/zolvexprep.exe" -O - - >piped.wav 2>piped.err ||
    fail "zolvexprep -O - -: status $?: $(tr -d '\r' <piped.err)"
  cmp -s 'out dir/take one.wav' piped.wav || fail "zolvexprep -O - -: not the file's bytes"
  # The track tool converts each recording before its analysis.
  run "$tools/zolvextrack.exe" --convert -o tracks 'in put\take one.wav' 'tones here\hz10.wav' \
    >convert.out 2>&1 || fail "zolvextrack --convert: status $?: $(tr -d '\r' <convert.out)"
  for track in 'take one.wav.track.csv' 'hz10.wav.track.csv'; do
    [ -s "tracks/$track" ] || fail "zolvextrack --convert: no $track: $(ls -A tracks)"
  done
  rm -f tracks/*
else
  # No conversion in this build: each recording is told so, the others still
  # tracked, nothing written for the ones not converted.
  status=0
  run "$tools/zolvextrack.exe" --convert -o tracks 'in put\take one.wav' 'tones here\hz10.wav' \
    >convert.out 2>convert.err || status=$?
  [ "$status" != 0 ] || fail "zolvextrack --convert: status 0"
  for recording in 'in put\take one.wav' 'tones here\hz10.wav'; do
    grep -qF "zolvextrack: $recording: cannot convert: this build has no converter" convert.err ||
      fail "zolvextrack --convert: nothing said of $recording: $(tr -d '\r' <convert.err)"
  done
  [ -z "$(ls -A tracks)" ] || fail "zolvextrack --convert: wrote $(ls -A tracks)"
fi
run "$tools/zolvextrack.exe" -o tracks 'in put\take one.wav' >track.out 2>&1 || fail "zolvextrack: status $?"
[ -s 'tracks/take one.wav.track.csv' ] || fail "zolvextrack: no track: $(ls -A tracks)"

[ "$failures" -eq 0 ] || exit 1
echo "files: all cases passed"
