#!/usr/bin/env bash
# The Windows programs under Wine write the same bytes as the Linux
# programs over the snapshot corpus: tone files, marked copies and track
# tables and plots, and the converter's outputs for recordings in every
# format it decodes, made by the Linux build, as they are; console output
# and logs apart from what the systems name differently (the program's own
# path in the echo, the separator in front of a copy's name, the system's
# words for a failure).
#   tests/windows/same_bytes_test.sh LINUX_BUILD WINDOWS_BUILD
set -euo pipefail
export LC_ALL=C
here=$(cd "$(dirname "$0")" && pwd)
snapshot=$here/../../scripts/output-snapshot.sh

[ -x "$1/zolvex/zolvex" ] || { echo "no Linux build in $1: skipped"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/vsa-same-bytes.XXXXXX")
trap 'rm -rf "$work"' EXIT
sounds=()
if [ -n "$(find "$2" -name zolvexprep.exe -not -path '*/CMakeFiles/*')" ]; then
  mkdir "$work/sounds"
  "$1/tests/recording/prep_sound_corpus" "$work/sounds"
  sounds=("$work/sounds")
else
  echo "the Windows build has no converter: its outputs are not compared"
fi
"$snapshot" "$1" "$work/linux" "${sounds[@]}" >/dev/null
"$snapshot" "$2" "$work/windows" "${sounds[@]}" >/dev/null

# The echo names the program as started; the copy's folder ends in '\'.
sed -i -E 's/^(You typed: )[^ ]*\\(kalimbo|zolvex|zolvexsw)\.exe/\1\2/;
           s/^(.*File Out            = marked)\\/\1\//;
           s/ -> (zolvexprep-[a-z]+)\\/ -> \1\//' \
  "$work"/windows/console/*.out "$work"/windows/*/zolva-log.txt
sed -i -E 's/(cannot open: ).*/\1(reason)/' "$work"/*/console/zolvextrack-missing-file.err

diff -r "$work/linux" "$work/windows"
echo "same bytes: $(find "$work/linux" -type f | wc -l) files"
