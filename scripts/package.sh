#!/usr/bin/env bash
# Builds a release and writes it to OUTPUT_DIR (default dist/): a zip with the
# program, the sort library, the help and a read-me, and an NSIS installer.
# The release is the i686 build; the x86_64 build packs the same way for the
# installer test under wine64.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-win32}
out=$(realpath -m "${2:-$root/dist}")
case "$kind" in
  win32) suffix="" nsis=() ;;
  win64) suffix="-x64" nsis=(-DWIN64) ;;
  *) echo "usage: package.sh [win32|win64] [OUTPUT_DIR]" >&2; exit 2 ;;
esac
cd "$root"
bash scripts/build.sh "$kind"

version=$(sed -n 's/^#define TALLORY_VERSION_TEXT "\(.*\)"/\1/p' resources/version.h)
numbers=$(sed -n 's/^#define TALLORY_VERSION_NUMBERS //p' resources/version.h | tr -d ' ' | tr , .)
name="tallory95-$version$suffix"
stage="build/$kind/release/$name"
rm -rf "build/$kind/release" && mkdir -p "$stage" "$out"
cp "build/$kind/bin/tallorywin.exe" "build/$kind/bin/tlysort.dll" "build/$kind/help/Tallory 95 Help.txt" "$stage/"
sed "s/@VERSION@/$version/g; s/\$/\r/" release/ReadMe.txt >"$stage/ReadMe.txt"

rm -f "$out/$name.zip" "$out/$name-setup.exe"
(cd "build/$kind/release" && zip -q -r "$out/$name.zip" "$name")
makensis -V2 -DVERSION="$version" -DVERSIONNUMBERS="$numbers" -DSTAGE="$root/$stage" \
  -DOUTFILE="$out/$name-setup.exe" "${nsis[@]}" release/tallory.nsi
echo "$out/$name.zip"
echo "$out/$name-setup.exe"
