#!/usr/bin/env bash
# Configures and builds one of the builds: native, native-sanitize, fuzz, win64 or win32.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:?usage: build.sh native|native-sanitize|fuzz|win64|win32}
case "$kind" in
  native) options=(-DCMAKE_BUILD_TYPE=Release) ;;
  native-sanitize) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLORY_SANITIZE=ON) ;;
  fuzz) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLORY_FUZZ=ON -DTALLORY_TESTS=OFF -DCMAKE_CXX_COMPILER=clang++) ;;
  win64) options=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake") ;;
  win32) options=(-DCMAKE_BUILD_TYPE=Release -DTALLORY_TESTS=OFF -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake") ;;
  *) echo "unknown build: $kind" >&2; exit 2 ;;
esac
# A compiler cache, keyed on paths below the tree, so that a fresh clone in
# another folder reuses what an earlier build on this machine compiled.
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$root"
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$root/build/$kind" "${options[@]}" >/dev/null
cmake --build "$root/build/$kind" -j"$(nproc)"
