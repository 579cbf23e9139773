#!/usr/bin/env bash
# Every program of a build tree over one fixed corpus, with all it writes
# kept in OUT_DIR: tone files, marked copies, logs, tracks, console and
# error output. Two build trees whose snapshots compare equal with
# `diff -r` write the same bytes. The log's date lines are the only
# normalised text; everything else is kept as written. With SOUND_DIR, a
# folder of recordings in other formats (the same for both builds), the
# converter and the track tool's --convert run over them too, and the test
# tool that prints a digest of every double the converter decodes.
#   scripts/output-snapshot.sh BUILD_DIR OUT_DIR [SOUND_DIR]
set -euo pipefail
export LC_ALL=C

[ $# -eq 2 ] || [ $# -eq 3 ] || { echo "usage: $0 BUILD_DIR OUT_DIR [SOUND_DIR]" >&2; exit 2; }
sounds=${3:+$(cd "$3" && pwd)}
programs=(kalimbo zolvex zolvexsw zolvextrack ${sounds:+zolvexprep prep_decode_digest})
build=$(cd "$1" && pwd)
scripts=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
[ -z "$(ls -A "$out")" ] || { echo "$out is not empty" >&2; exit 2; }

# Started by name through PATH, as installed programs are: the command-line
# echo shows no build path and the log lands in the current directory.
# A Windows build's programs run under Wine from a folder of their own,
# which is where the analyser keeps its log there.
bin=$(mktemp -d "${TMPDIR:-/tmp}/vsa-snapshot.XXXXXX")
trap 'rm -rf "$bin"' EXIT
log_dir=$bin/work
for program in "${programs[@]}"; do
  found=$(find "$build" -name "$program" -type f -perm -u+x -not -path '*/CMakeFiles/*' | head -1)
  if [ -n "$found" ]; then
    ln -s "$found" "$bin/$program"
    continue
  fi
  found=$(find "$build" -name "$program.exe" -type f -not -path '*/CMakeFiles/*' | head -1)
  [ -n "$found" ] || { echo "no $program in $build" >&2; exit 1; }
  mkdir -p "$bin/windows"
  cp "$found" "$bin/windows/"
  printf '#!/bin/sh\nexec "%s" "%s" "%s" "$@"\n' "$scripts/wine-run.sh" "$build/wine-prefix" \
    "$bin/windows/$program.exe" >"$bin/$program"
  chmod +x "$bin/$program"
  log_dir=$bin/windows
done
export PATH="$bin:$PATH"

# Little-endian words as printf escapes.
le16() { printf '\\%03o\\%03o' $(($1 & 255)) $(($1 >> 8 & 255)); }
le32() { printf '%s%s' "$(le16 $(($1 & 65535)))" "$(le16 $(($1 >> 16 & 65535)))"; }

# SAMPLES 16-bit samples: seeded noise over a square wave of 8 to 12 Hz,
# loudness and frequency changing every half second. Integer arithmetic
# only, exact in any awk.
noise() {
  awk -v samples="$1" -v seed="$2" 'BEGIN {
    x = seed
    for (n = 0; n < samples; n++) {
      x = (x * 16807) % 2147483647
      part = int(n / 5512)
      amp = part % 3 == 1 ? 600 : 9000
      period = 919 + (part * 151) % 460
      s = x % (2 * amp + 1) - amp + ((n % period) * 2 < period ? 2500 : -2500)
      u = s < 0 ? s + 65536 : s
      printf "%c%c", u % 256, int(u / 256)
    }
  }'
}

# A 44-byte header that says 44100 Hz stereo, then BYTES of noise.
stereo_wave() {
  local bytes=$1
  printf "RIFF$(le32 $((bytes + 36)))WAVEfmt $(le32 16)$(le16 1)$(le16 2)$(le32 44100)$(le32 176400)$(le16 4)$(le16 16)data$(le32 "$bytes")"
  noise $((bytes / 2)) 99
}

# Console output as written, with the exit status after it.
run() {
  local name=$1
  shift
  local status=0
  "$@" </dev/null >"$out/console/$name.out" 2>"$out/console/$name.err" || status=$?
  echo "$status" >"$out/console/$name.status"
}

normalised_log() { sed 's|^Date  M/D/Y Hr\.Min  = .*|Date  M/D/Y Hr.Min  = (date)\r|' "$log_dir/zolva-log.txt"; }

work=$bin/work
mkdir -p "$work/tones" "$work/odd" "$work/in" "$out/console"
cd "$work"

run kalimbo-tones kalimbo tones 8 12
run kalimbo-odd-1 kalimbo odd 1 2
run kalimbo-odd-137 kalimbo odd 137 137
run kalimbo-odd-5499 kalimbo odd 5498 5499
run kalimbo-bad-range kalimbo odd 12 8
run kalimbo-no-arguments kalimbo

# The recordings: tones and noise of several lengths, the tones one after
# the other, a header that says another format, names with and without a stop.
cp tones/*.wav odd/*.wav in/
cat tones/hz8.wav tones/hz9_5.wav tones/hz11.wav tones/hz12.wav odd/hz137.wav >in/sweep.wav
: >in/empty.raw
noise 10000 1 >in/short.raw
noise $(((32768 + 5 * 4096 + 1001) / 2)) 2 >in/odd-length
printf '\001' >>in/odd-length
noise $(((32768 + 299 * 4096) / 2)) 3 >in/noise-300-frames.raw
stereo_wave $((32768 + 3 * 4096)) >in/stereo.wav
mkdir -p "$out/recordings"
cp in/* "$out/recordings/"
cp -r tones odd "$out/"

for program in zolvex zolvexsw; do
  for threshold in 80% 35% 100 80; do
    tag=$program-${threshold/\%/pct}
    rm -rf marked "$log_dir/zolva-log.txt"
    mkdir marked
    run "$tag" "$program" 'in/*' marked "$threshold"
    cp -r marked "$out/$tag"
    normalised_log >"$out/$tag/zolva-log.txt"
  done
  for bad in 'in/* marked 0%' 'in/* marked 121' 'in/* marked x' 'none/* marked 80%' 'in/* nowhere 80%'; do
    tag=$program-bad-$(tr -c "a-z0-9" _ <<<"$bad")
    # Split into words, the pattern kept for the program to match.
    set -f
    # shellcheck disable=SC2086
    run "$tag" "$program" $bad
    set +f
  done
done
rm -f "$log_dir/zolva-log.txt"

for arithmetic in hw sw; do
  for threshold in 80% 100; do
    tag=zolvextrack-$arithmetic-${threshold/\%/pct}
    mkdir "$tag"
    # Read as the analysers read them: a build without the converter (the
    # Windows one) could not convert the corpus's WAVE files of other formats.
    run "$tag" zolvextrack --raw -a "$arithmetic" -t "$threshold" -o "$tag" in/*
    mv "$tag" "$out/"
  done
done
run zolvextrack-help zolvextrack --help
run zolvextrack-version zolvextrack --version
run zolvextrack-bad-option zolvextrack -x in/short.raw
run zolvextrack-bad-threshold zolvextrack -t 7 in/short.raw
run zolvextrack-missing-file zolvextrack -o . in/missing.wav

[ -n "$sounds" ] || exit 0
mkdir sounds
cp "$sounds"/* sounds/
# The compressed ones cut in half too: told as cut short, by the programs
# alone (no decoder's own warning), and what they still hold converted.
for recording in sounds/*.flac sounds/*.ogg sounds/*.opus sounds/*.mp3; do
  [ -f "$recording" ] || continue
  name=${recording#sounds/}
  head -c $(($(stat -c %s "$recording") / 2)) "$recording" >"sounds/cut-$name"
done
run prep-decoded prep_decode_digest sounds/*
for settings in mix:--channel=mix dither:--dither second:--channel=2; do
  tag=zolvexprep-${settings%%:*}
  mkdir "$tag"
  run "$tag" zolvexprep "${settings#*:}" -o "$tag" sounds/*
  mv "$tag" "$out/"
done
mkdir zolvextrack-convert
run zolvextrack-convert zolvextrack --convert -o zolvextrack-convert sounds/*
mv zolvextrack-convert "$out/"
