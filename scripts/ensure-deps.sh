#!/usr/bin/env bash
# Installs what the build needs on a fresh Debian machine (as root), or says
# exactly what to install.
set -euo pipefail

packages=()
command -v cmake >/dev/null || packages+=(cmake)
command -v g++ >/dev/null || packages+=(g++)
command -v make >/dev/null || packages+=(make)
command -v pkg-config >/dev/null || packages+=(pkg-config)
[ -f /usr/include/gtest/gtest.h ] || packages+=(libgtest-dev)
[ -f /usr/include/benchmark/benchmark.h ] || packages+=(libbenchmark-dev)
# The Windows build: the MinGW-w64 cross compiler, GoogleTest's sources to
# build with it, Wine to run the tests, tmux for a console, zip to pack.
command -v x86_64-w64-mingw32-g++-posix >/dev/null || packages+=(mingw-w64)
command -v wine >/dev/null || packages+=(wine wine64)
[ -f /usr/src/googletest/CMakeLists.txt ] || packages+=(googletest)
# The report page's tests: node and npm (any packaging), Chromium headless.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
# The rest; autoconf to bzip2 build the Windows converter's sound libraries
# from Debian's source packages (scripts/mingw-sound-libs.sh); the Python
# module is built with pybind11 for Debian's python3 and tested with pytest
# on pandas, matplotlib and Dask's distributed.
for extra in autoconf automake libtool autogen patch bzip2 libsndfile1-dev libsoxr-dev libmpg123-dev sox lintian \
  libxml2-utils librsvg2-bin time dpkg-dev groff-base strace parallel zip tmux python3 chromium chromium-driver \
  pybind11-dev python3-dev python3-numpy python3-pandas python3-pytest python3-distributed python3-matplotlib "$@"; do
  case "$extra" in
    clang) command -v clang++ >/dev/null || packages+=(clang) ;;
    *) dpkg -s "$extra" >/dev/null 2>&1 || packages+=("$extra") ;;
  esac
done

# Those source packages: a deb-src entry beside each deb one of the
# machine's own suites.
update_lists=no
if [ "$(id -u)" -eq 0 ] && ! grep -rqsE '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >/etc/apt/sources.list.d/debian-src.sources
  elif [ -f /etc/apt/sources.list ]; then
    sed -nE 's/^deb (.*)/deb-src \1/p' /etc/apt/sources.list >/etc/apt/sources.list.d/debian-src.list
  fi
  update_lists=yes
fi

if [ ${#packages[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${packages[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${packages[@]}" </dev/null
  else
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${packages[*]}" >&2
    exit 1
  fi
elif [ "$update_lists" = yes ]; then
  apt-get update -qq
fi

# The browser test's driver, at the version its lock file pins.
report_tests=$(cd "$(dirname "$0")/../tests/report" && pwd)
pinned() { node -p "require('$report_tests/$1').$2" 2>/dev/null; }
if [ "$(pinned package-lock.json 'packages["node_modules/playwright-core"].version')" != \
     "$(pinned node_modules/playwright-core/package.json version)" ]; then
  if [ "$(id -u)" -eq 0 ]; then
    (cd "$report_tests" && npm ci --no-audit --no-fund --loglevel=error)
  else
    echo "The report page's browser test needs its node modules: (cd tests/report && npm ci)" >&2
  fi
fi
