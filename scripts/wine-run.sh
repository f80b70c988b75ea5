#!/usr/bin/env bash
# Runs a Windows program under wine64 with the build tree's own prefix.
set -euo pipefail
export WINEDEBUG=${WINEDEBUG:--all}
: "${WINEPREFIX:?set WINEPREFIX to the wine prefix of the build tree}"
export WINEPREFIX
exec wine "$@"
