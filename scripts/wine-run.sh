#!/bin/sh
# Runs a Windows program under wine: wine-run.sh PREFIX PROGRAM [ARG]...
# PREFIX is a wine prefix of the caller's own (the build's), made here on
# first use, so no test touches ~/.wine. Quiet: no wine debug channels, no
# offer to install .NET or a browser engine into the prefix.
set -eu
prefix=$1
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$prefix/.made" ]; then
  mkdir -p "$(dirname "$prefix")"
  # Parallel tests make it once; the first waits until it is whole.
  flock "$prefix.lock" sh -c '
    [ -f "$WINEPREFIX/.made" ] && exit 0
    wineboot --init >/dev/null 2>&1 && wineserver --wait && touch "$WINEPREFIX/.made"'
fi
exec wine "$@"
