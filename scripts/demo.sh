#!/usr/bin/env bash
# The toolset at work: kalimbo makes a few test tones, zolvex analyses them
# into marked copies, and both the analyser's own screen output and its log
# are shown.
#
# The analyser keeps its log "zolva-log.txt" next to the program it was
# started as. So the demo copies zolvex into a fresh demo folder and starts
# that copy: the log, the tones and the copies all land in the demo folder,
# and nothing is written into the build tree.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
analyser="$build/zolvex/zolvex"
generator="$build/kalimbo/kalimbo"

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
echo "Everything is in $demo (remove it with: rm -r $demo)"
