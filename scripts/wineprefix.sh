#!/usr/bin/env bash
# Prints the wine prefix kept in the build tree, creating and configuring it
# the first time; with a NAME, a second prefix of that name beside it (for a
# second user).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX="$root/build/wineprefix${1:+-$1}" WINEDEBUG=-all
mkdir -p "$root/build"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  # No Mono or Gecko: nothing here needs them, and asking would stall.
  # Its exit status can be non-zero on a busy machine although the prefix is
  # whole: what counts is the registry it leaves.
  WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  [ -f "$WINEPREFIX/system.reg" ] || { echo "wineprefix: wineboot made no prefix in $WINEPREFIX" >&2; exit 1; }
fi
# This Wine does not load the fonts of its own data folder: without copies in
# the prefix, captions show letters instead of their buttons and dialogs take
# other metrics.
fonts="$WINEPREFIX/drive_c/windows/Fonts"
for font in /usr/share/wine/fonts/*; do
  [ -e "$fonts/$(basename "$font")" ] || cp "$font" "$fonts/"
done
if [ ! -f "$WINEPREFIX/.tallory-configured" ]; then
  # Windows inside one virtual desktop: without a window manager Wine waits
  # seconds for every top-level window to be mapped. No sound device either.
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d "" /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.tallory-configured"
fi
echo "$WINEPREFIX"
