#!/usr/bin/env bash
# Runs a Windows program under Wine in a private prefix, made on first use,
# without a question or a window: for ctest (CMAKE_CROSSCOMPILING_EMULATOR)
# and the end-to-end tests on a fresh machine.
#   scripts/wine-run.sh PREFIX PROGRAM.exe [ARGUMENT...]
set -euo pipefail
mkdir -p "$1"
prefix=$(cd "$1" && pwd)
shift
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
# No offer to install .NET or the HTML engine into the new prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="

# The server is started first and kept between programs; it holds none of
# our output open, so nothing that waits for our output waits for it.
start_server() { wineserver -p60 </dev/null >/dev/null 2>&1 || true; }

if [ ! -e "$prefix/.ready" ]; then
  (
    flock 9
    if [ ! -e "$prefix/.ready" ]; then
      start_server
      wineboot -i </dev/null >/dev/null 2>&1
      touch "$prefix/.ready"
    fi
  ) 9>"$prefix.lock"
fi
start_server
exec wine "$@"
