#!/usr/bin/env bash
# The toolset at work: kalimbo makes a few test tones, zolvex analyses them
# into marked copies, and both the analyser's own screen output and its log
# are shown; then a 48 kHz stereo FLAC recording is made with sox, converted
# by zolvexprep and analysed; last the track tool writes a report of the
# tones, a page to open in a browser.
#
# The analyser keeps its log "zolva-log.txt" next to the program it was
# started as. So the demo copies zolvex into a fresh demo folder and starts
# that copy: the log, the tones and the copies all land in the demo folder,
# and nothing is written into the build tree.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
analyser="$build/zolvex/zolvex"
generator="$build/kalimbo/kalimbo"
converter="$build/zolvexprep/zolvexprep"

if [ ! -x "$analyser" ]; then
  echo "The analyser is not built yet ($analyser is missing)."
  exit 0
fi
if [ ! -x "$generator" ]; then
  echo "The test-tone generator is not built yet ($generator is missing):"
  echo "there are no tones to analyse."
  exit 0
fi

demo=$(mktemp -d "${TMPDIR:-/tmp}/vsa-demo.XXXXXX")
mkdir "$demo/tones" "$demo/marked"
cp "$analyser" "$demo/zolvex"
cd "$demo"

echo "== kalimbo tones 9 11: test tones from 9 to 11 Hz in half-hertz steps"
"$generator" tones 9 11 </dev/null | tr -d '\r' | grep ' Hz\.\.\.$'

echo
echo "== zolvex 'tones/hz*.wav' marked 80%: the screen from \"Working...\" on"
# Each progress text is backed over with backspaces and covered by the
# result block, as on the analyser's own screen.
./zolvex 'tones/hz*.wav' marked 80% </dev/null | tr -d '\r' | sed -n '/^Working/,$p'

echo
echo "== zolva-log.txt"
tr -d '\r' <zolva-log.txt

echo
echo "== the marked copies"
ls -l marked
echo
echo "== zolvextrack -o marked tones/hz10.wav: that tone frame by frame, as a table and a plot"
"$build/zolvextrack/zolvextrack" -o marked tones/hz10.wav && cat marked/hz10.wav.track.csv

echo
echo "== a recording as it comes from a recorder: 20 s of 48 kHz stereo 24-bit FLAC"
echo "   (sox: a 1 kHz tone with a 10 Hz tremolo), converted by zolvexprep, then analysed"
if command -v sox >/dev/null && [ -x "$converter" ]; then
  mkdir recorder converted
  sox -n -r 48000 -c 2 -b 24 recorder/interview.flac synth 20 sine 1000 tremolo 10 50
  "$converter" -o converted recorder/interview.flac
  # Only the result block, with the progress texts it covers taken away.
  ./zolvex 'converted/*.wav' marked 80% </dev/null | tr -d '\r' | sed 's/.*\x08//' |
    sed -n '/^File Out/,$p'
else
  echo "(needs sox and a built zolvexprep; make deps installs sox)"
fi
echo
echo "== zolvextrack --report report tones/*.wav: a report of the tones, with their marked copies"
mkdir tracks report-marked
"$build/zolvextrack/zolvextrack" -q -o tracks --marked report-marked --summary tracks/summary.csv \
  --report report tones/*.wav >/dev/null
echo "   Open $demo/report/index.html in a browser (it needs no network)."
echo
echo "Everything is in $demo (remove it with: rm -r $demo)"
