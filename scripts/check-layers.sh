#!/usr/bin/env bash
# The layers' include rule: model/, resources/ and ui/ lie below drawing
# (draw/), drawing below the subsystems, the register below the other
# subsystems, and no subsystem reaches up into the shell. Prints each
# include that breaks it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
broken=0
check() {  # FOLDERS... -- FORBIDDEN_PREFIX_PATTERN
  local pattern=${*: -1}
  local folders=("${@:1:$#-2}")
  if grep -rnE "#include \"($pattern)/" "${folders[@]}"; then broken=1; fi
}
check model resources -- 'draw|register|entry|analysis|reminders|desktools|statements|ui|shell'
check ui -- 'draw|register|entry|analysis|reminders|desktools|statements|shell'
check draw -- 'register|entry|analysis|reminders|desktools|statements|shell'
check register -- 'analysis|reminders|desktools|statements'
check register entry analysis reminders desktools statements -- 'shell'
if [ "$broken" -ne 0 ]; then
  echo "includes above run up the layers" >&2
  exit 1
fi
echo "layers: no include runs up"
