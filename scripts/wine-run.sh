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

# The server, and the session's own processes that the first program of a
# server would start, are started here with none of our output: a process
# that kept it open would keep whoever waits for its end (ctest) waiting.
# The server stays until `wineserver -k` (make test-windows ends with that).
# None of them keeps the lock either.
quietly() { "$@" </dev/null >/dev/null 2>&1 9>&-; }
(
  flock 9
  if quietly setsid wineserver -p; then
    [ -e "$prefix/.ready" ] || quietly wineboot -i
    quietly wineboot
    touch "$prefix/.ready"
  fi
) 9>"$prefix.lock"
exec wine "$@"
