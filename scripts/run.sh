#!/usr/bin/env bash
# Builds the program and starts it under Wine (the x86_64 build of the same
# code; the 32-bit release cannot run on this kernel). Without a display it
# runs on a virtual one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh win64
WINEPREFIX=$(bash scripts/wineprefix.sh)
export WINEPREFIX WINEDEBUG=-all
cd build/win64/bin
if [ -n "${DISPLAY:-}" ]; then
  exec wine explorer /desktop=Tallory,1000x740 tallorywin.exe
fi
echo "No DISPLAY: running on a virtual X display until the program exits."
exec xvfb-run -a wine explorer /desktop=Tallory,1000x740 tallorywin.exe
