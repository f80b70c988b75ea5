#!/usr/bin/env bash
# Prints the wine prefix kept in the build tree, creating it the first time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX="$root/build/wineprefix" WINEDEBUG=-all
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  # No Mono or Gecko: nothing here needs them, and asking would stall.
  WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1
  wineserver -w
fi
echo "$WINEPREFIX"
