#!/usr/bin/env bash
# Builds the converter's sound libraries for 64-bit Windows with MinGW-w64,
# statically: libsndfile with FLAC, Ogg, Vorbis, Opus, mpg123 and LAME, and
# libsoxr. The sources are Debian's own source packages (apt-get source, with
# Debian's patches) of exactly the versions installed on this machine, so the
# Windows converter decodes and resamples with the code the Linux one uses.
# libsoxr designs its filters with the C library's maths functions, whose
# last bits differ between the systems: it is built with the kit's portable
# ones instead, and with --linux it alone is built so for the Linux build.
#   scripts/mingw-sound-libs.sh [--linux] PREFIX
# PREFIX gets include/, lib/ and lib/pkgconfig/ (none for libsoxr). A
# library already built at its version by this recipe is not built again;
# each step's output goes to PREFIX/logs/.
set -euo pipefail

linux=no
[ "${1:-}" = --linux ] && linux=yes && shift
[ $# -eq 1 ] || { echo "usage: $0 [--linux] PREFIX" >&2; exit 2; }
prefix=$(realpath -m "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
host=x86_64-w64-mingw32
jobs=${JOBS:-$(nproc)}
recipe=$(cat "$0" "$root/kit/portable_maths_for_c.h" "$root/kit/portable_maths_c.h" | sha256sum | cut -c1-12)
downloads=$prefix/downloads
trees=$prefix/trees
logs=$prefix/logs
mkdir -p "$downloads" "$trees" "$logs" "$prefix/lib/pkgconfig"

# Each library after those it links.
libraries=(libogg flac libvorbis opus mpg123 lame libsndfile libsoxr)
[ "$linux" = no ] || libraries=(libsoxr)

fail() {
  echo "mingw-sound-libs: $1; the end of $2:" >&2
  tail -n 30 "$2" >&2
  exit 1
}

# Runs a command with its output in the log, failing loudly with the log's tail.
log_run() {
  local log=$1
  shift
  echo "+ $*" >>"$log"
  "$@" >>"$log" 2>&1 || fail "'$*' failed" "$log"
}

# The version of the source package NAME that the installed binaries come from.
installed_version() {
  dpkg-query -W -f='${db:Status-Abbrev} ${source:Package} ${source:Version}\n' |
    awk -v name="$1" '$1 == "ii" && $2 == name { version = $3 } END { print version }'
}

# Downloads NAME=VERSION's source package and checks every file against the
# .dsc that apt verified. A detached upstream signature some mirrors lack is
# not needed: the .dsc's checksums already pin the upstream tarball.
fetch_source() {
  local name=$1 version=$2 log=$3 dsc
  dsc=$downloads/${name}_${version#*:}.dsc
  (cd "$downloads" && apt-get source --download-only -qq "$name=$version") >>"$log" 2>&1 || true
  [ -f "$dsc" ] || fail "no source package $name=$version (is there a deb-src line for this suite?)" "$log"
  grep -q '^Format: 3.0 (quilt)' "$dsc" || fail "$dsc is not a 3.0 (quilt) source package" "$log"
  sed -n '/^Checksums-Sha256:/,/^[^ ]/{/^ /p}' "$dsc" | while read -r sum _ file; do
    case "$file" in
      *.asc) [ -f "$downloads/$file" ] || continue ;;
    esac
    echo "$sum  $downloads/$file" | sha256sum -c --quiet - >>"$log" 2>&1 ||
      fail "$file does not match $dsc" "$log"
  done
}

tarball() { find "$downloads" -maxdepth 1 -name "$1.tar.*" ! -name '*.asc' | head -n 1; }

# Unpacks as dpkg-source does: the upstream tarball, Debian's folder over it,
# Debian's patches in the order of their series.
unpack_source() {
  local name=$1 version=$2 tree=$3 log=$4 upstream
  upstream=${version#*:}
  upstream=${upstream%-*}
  rm -rf "$tree"
  mkdir -p "$tree"
  log_run "$log" tar -xf "$(tarball "${name}_${upstream}.orig")" -C "$tree" --strip-components=1
  log_run "$log" tar -xf "$(tarball "${name}_${version#*:}.debian")" -C "$tree"
  [ -f "$tree/debian/patches/series" ] || return 0
  local patch level
  while read -r patch level; do
    case "$patch" in '' | '#'*) continue ;; esac
    log_run "$log" patch -d "$tree" -s -N "${level:--p1}" -i "$tree/debian/patches/$patch"
  done <"$tree/debian/patches/series"
}

cross_env=(
  CC="$host-gcc-posix" CXX="$host-g++-posix"
  PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH=
  CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib"
)

# Configure, make, make install in the tree. CFLAGS is Debian's optimisation;
# a library whose configure picks other flags for a Linux host gets those
# from its own build function, so that both builds compile the same code.
autotools_build() {
  local tree=$1 log=$2 cflags=$3
  shift 3
  [ -x "$tree/configure" ] || (cd "$tree" && log_run "$log" autoreconf -fi)
  (cd "$tree" &&
    log_run "$log" env "${cross_env[@]}" CFLAGS="$cflags" CXXFLAGS="-O2" ./configure \
      --host="$host" --prefix="$prefix" --enable-static --disable-shared "$@" &&
    log_run "$log" make -j "$jobs" &&
    log_run "$log" make install)
}

build_libogg() { autotools_build "$1" "$2" "-O2"; }
build_flac() {
  autotools_build "$1" "$2" "-O2" --disable-programs --disable-examples --disable-cpplibs \
    --disable-doxygen-docs --disable-xmms-plugin --disable-altivec --enable-sse --disable-rpath
}
# Its configure gives an x86 Linux host fast maths, kept behind Debian's -O2.
build_libvorbis() {
  autotools_build "$1" "$2" "-ffast-math -mno-ieee-fp -D_REENTRANT -fsigned-char -O2" --disable-docs --disable-examples
}
build_opus() { autotools_build "$1" "$2" "-O2" --enable-custom-modes --disable-doc --disable-extra-programs; }
build_mpg123() { autotools_build "$1" "$2" "-O2" --disable-components --enable-libmpg123; }
build_lame() { autotools_build "$1" "$2" "-O2" --disable-frontend --disable-rpath; }
build_libsndfile() {
  autotools_build "$1" "$2" "-O2 -DFLAC__NO_DLL" --disable-full-suite --disable-sqlite \
    --disable-alsa --enable-external-libs --enable-mpeg
}
build_libsoxr() {
  local tree=$1 log=$2 system=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake")
  [ "$linux" = no ] || system=(-DCMAKE_POSITION_INDEPENDENT_CODE=ON)
  log_run "$log" cmake -S "$tree" -B "$tree/build" "${system[@]}" -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_C_FLAGS="-O2 -include $root/kit/portable_maths_for_c.h" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF -DWITH_OPENMP=OFF \
    -DWITH_LSR_BINDINGS=OFF
  log_run "$log" cmake --build "$tree/build" -j "$jobs"
  log_run "$log" cmake --install "$tree/build"
}

for name in "${libraries[@]}"; do
  version=$(installed_version "$name")
  [ -n "$version" ] || { echo "mingw-sound-libs: no installed package is built from $name" >&2; exit 1; }
  stamp=$prefix/built-$name-$version-$recipe
  [ -f "$stamp" ] && continue
  log=$logs/$name.log
  : >"$log"
  echo "mingw-sound-libs: building $name $version"
  tree=$trees/$name-$version
  fetch_source "$name" "$version" "$log"
  unpack_source "$name" "$version" "$tree" "$log"
  "build_$name" "$tree" "$log"
  touch "$stamp"
done
