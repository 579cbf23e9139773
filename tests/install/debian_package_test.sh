#!/usr/bin/env bash
# The Debian package of the build tree: built with cpack, installed with dpkg
# into a throwaway root (never into this system), and the installed programs
# run from there as a user would run them, found through PATH.
#
# Usage: debian_package_test.sh BUILD_DIR CPACK VERSION python|no-python
# (whether the build has the Python module). Exit code 77 (skipped) when
# cpack or dpkg cannot be run here.
set -euo pipefail

build_dir=$1
cpack=$2
version=$3
python=$4

skip() {
  echo "SKIPPED: $*"
  exit 77
}
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

[ -x "$cpack" ] || skip "cpack not found at $cpack"
for tool in dpkg dpkg-deb dpkg-query; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
command -v groff >/dev/null || fail "groff is not installed (scripts/ensure-deps.sh installs groff-base)"
command -v lintian >/dev/null || fail "lintian is not installed (scripts/ensure-deps.sh installs it)"

work=$(mktemp -d "${TMPDIR:-/tmp}/vsa-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

# --- the package
(cd "$build_dir" && "$cpack" -G DEB -B "$work/package") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack could not build the package"; }
deb="$work/package/vsa-tools_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$work/package"; fail "no package $deb"; }

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = vsa-tools ] || fail "package name is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "package version is '$(field Version)', not $version"
[ "$(field Section)" = sound ] || fail "section is '$(field Section)'"
name_and_address='^[^<>]+ <[^<>]+@[^<>]+>$'
[[ "$(field Maintainer)" =~ $name_and_address ]] || fail "maintainer '$(field Maintainer)' is not 'Name <address>'"
[ -n "$(field Description)" ] || fail "no description"

# The dependencies are the shared libraries the programs link (libsoxr is
# linked in, built with the portable maths), and each is a package this
# machine has installed.
depends=$(dpkg-deb -I "$deb" | sed -n "s/^ Depends: //p")
libraries=(libc6 libstdc++6 libsndfile1)
[ "$python" = python ] && libraries+=(python3 python3-numpy)
for library in "${libraries[@]}"; do
  [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] || fail "Depends '$depends' does not name $library"
done
IFS=',' read -ra wanted <<<"$depends"
for dependency in "${wanted[@]}"; do
  name=$(awk '{print $1}' <<<"$dependency")
  dpkg-query --show --showformat='${db:Status-Status}' "$name" 2>/dev/null | grep -qx installed ||
    fail "dependency $name is not an installed package here"
done

# Exactly the programs and their manual pages, nothing else.
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sort >"$work/contents"
cat >"$work/expected" <<'EOF'
./usr/bin/kalimbo
./usr/bin/zolvex
./usr/bin/zolvexprep
./usr/bin/zolvexsw
./usr/bin/zolvextrack
./usr/share/man/man1/kalimbo.1.gz
./usr/share/man/man1/zolvex.1.gz
./usr/share/man/man1/zolvexprep.1.gz
./usr/share/man/man1/zolvexsw.1.gz
./usr/share/man/man1/zolvextrack.1.gz
./usr/share/doc/vsa-tools/changelog.gz
./usr/share/doc/vsa-tools/copyright
EOF
if [ "$python" = python ]; then
  module_dir=./usr/lib/python3/dist-packages/vsa
  printf '%s\n' "$module_dir/__init__.py" "$module_dir/__init__.pyi" "$module_dir/py.typed" \
    "$module_dir/_vsa.$(/usr/bin/python3 -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX")[1:])')" \
    >>"$work/expected"
fi
sort -o "$work/expected" "$work/expected"
diff -u "$work/expected" "$work/contents" || fail "the package holds other files than expected"

# No error by Debian's own checks.
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian finds errors"; }

# Unpacked as it is, the converter runs and knows its version.
dpkg-deb -x "$deb" "$work/unpacked"
[ "$("$work/unpacked/usr/bin/zolvexprep" --version)" = "zolvexprep $version" ] ||
  fail "the unpacked zolvexprep --version says '$("$work/unpacked/usr/bin/zolvexprep" --version)'"
grep -q '^License: ' "$work/unpacked/usr/share/doc/vsa-tools/copyright" || fail "the copyright file names no licence"
if [ "$python" = python ]; then
  # Debian's interpreter takes the unpacked module and makes the generator's
  # file (a sanitized build's module with the runtimes VSA_PYTHON_PRELOAD names).
  module_check='import vsa, sys; assert vsa.__version__ == sys.argv[1]; assert len(vsa.tone(10)) == 44176'
  LD_PRELOAD=${VSA_PYTHON_PRELOAD:-} ASAN_OPTIONS=detect_leaks=0 \
    PYTHONPATH="$work/unpacked/usr/lib/python3/dist-packages" /usr/bin/python3 -c "$module_check" "$version" ||
    fail "the unpacked module vsa does not import or work"
fi

# --- installed with dpkg into a root of its own. Its empty database knows no
# libraries, so the dependencies (checked above) are not checked again; the
# path options keep this machine's dpkg settings from dropping the manual pages.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg --root="$root" --log="$root/var/log/dpkg.log" --force-not-root --force-depends \
  --path-include='/*' --install "$deb" >"$work/dpkg.log" 2>&1 ||
  { cat "$work/dpkg.log"; fail "dpkg could not install the package"; }
[ "$(dpkg-query --admindir="$root/var/lib/dpkg" --show --showformat='${db:Status-Status}' vsa-tools)" = installed ] ||
  fail "dpkg does not list vsa-tools as installed in the throwaway root"

# --- the manual pages render without a warning; zolvexsw shares the zolvex page
man1="$root/usr/share/man/man1"
for page in zolvex kalimbo zolvexprep zolvextrack; do
  zcat "$man1/$page.1.gz" >"$work/$page.1"
  grep -q "vsa-tools $version" "$work/$page.1" || fail "$page.1 does not carry version $version"
  groff -man -Tutf8 -ww -z "$work/$page.1" 2>"$work/$page.warnings"
  [ ! -s "$work/$page.warnings" ] || { cat "$work/$page.warnings"; fail "$page.1 renders with warnings"; }
done
[ "$(readlink "$man1/zolvexsw.1.gz")" = zolvex.1.gz ] || fail "zolvexsw.1.gz does not lead to zolvex.1.gz"
grep -q '^zolvex, zolvexsw \\-' "$work/zolvex.1" || fail "the zolvex page does not name zolvexsw"

# --- the installed programs, started by name through PATH as installed
# programs are, with no keyboard
export PATH="$root/usr/bin:$PATH"
[ "$(command -v zolvex)" = "$root/usr/bin/zolvex" ] || fail "PATH does not lead to the installed zolvex"
shard="$work/shard"
mkdir -p "$shard/tones" "$shard/marked"
cd "$shard"

kalimbo tones 10 11 </dev/null >kalimbo.out || fail "kalimbo ended with status $?"
for tone in hz10 hz10_5 hz11; do
  [ "$(stat -c %s "tones/$tone.wav")" = 44176 ] || fail "kalimbo did not write tones/$tone.wav whole"
done

status=0
zolvex 'tones/*.wav' marked 100 </dev/null >zolvex.out || status=$?
[ "$status" = 0 ] || { cat zolvex.out; fail "zolvex ended with status $status"; }
tr -d '\r' <zolvex.out | grep -qx '3 files analysed.' || { cat zolvex.out; fail "zolvex did not analyse the three tones"; }
for tone in hz10 hz10_5 hz11; do
  cmp -s "tones/$tone.wav" "marked/$tone.vsa" && fail "marked/$tone.vsa carries no marker tone"
  [ "$(stat -c %s "marked/$tone.vsa")" = 44176 ] || fail "marked/$tone.vsa is not the input's length"
done

# Its log is in the current directory, not beside the installed program.
[ -f zolva-log.txt ] || fail "zolvex started through PATH wrote no zolva-log.txt into the current directory"
[ ! -e "$root/usr/bin/zolva-log.txt" ] || fail "zolvex started through PATH wrote its log beside the program"
tr -d '\r' <zolva-log.txt >log.txt
for tone in hz10 hz10_5 hz11; do
  grep -qx "File In             = tones/$tone.wav" log.txt || fail "the log has no entry for tones/$tone.wav"
done
grep -A5 -x 'File In             = tones/hz10.wav' log.txt | grep -qx 'Average Frequency   = 10.0 Hz' ||
  { cat log.txt; fail "the log does not find 10.0 Hz in the 10 Hz tone"; }

# The software build appends to the same log.
zolvexsw tones/hz11.wav marked 80% </dev/null >zolvexsw.out || fail "zolvexsw ended with status $?"
[ "$(tr -d '\r' <zolva-log.txt | grep -c '^File In')" = 4 ] || fail "zolvexsw did not append its entry to the log"

[ "$(zolvextrack --version)" = "zolvextrack $version" ] || fail "zolvextrack --version says '$(zolvextrack --version)'"

echo "vsa-tools $version: package built, installed into a throwaway root, programs run from it"
