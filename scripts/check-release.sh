#!/usr/bin/env bash
# Checks the release: a 32-bit GUI program that imports tlysort.dll, which
# exports SortTheEntries under exactly that name, and that itself exports
# HandleGraph under exactly that name. (Here-strings, not pipes:
# grep -q would end objdump early and pipefail would count that as failure.)
set -euo pipefail
bin=${1:?usage: check-release.sh BIN_DIR}
fail() { echo "release check failed: $*" >&2; exit 1; }
objdump=i686-w64-mingw32-objdump
headers=$($objdump -f "$bin/tallorywin.exe")
grep -q "file format pei-i386" <<<"$headers" || fail "tallorywin.exe is not PE32"
private=$($objdump -p "$bin/tallorywin.exe")
grep -q "Subsystem.*(Windows GUI)" <<<"$private" || fail "tallorywin.exe is not a GUI program"
grep -q "DLL Name: tlysort.dll" <<<"$private" || fail "tallorywin.exe does not import tlysort.dll"
grep -qw "SortTheEntries" <<<"$private" || fail "tallorywin.exe does not import SortTheEntries"
grep -qE "\[ *[0-9]+\] HandleGraph$" <<<"$private" || fail "tallorywin.exe does not export HandleGraph"
grep -q "file format pei-i386" <<<"$($objdump -f "$bin/tlysort.dll")" || fail "tlysort.dll is not PE32"
grep -qE "\[ *[0-9]+\] SortTheEntries$" <<<"$($objdump -p "$bin/tlysort.dll")" || fail "tlysort.dll does not export SortTheEntries"
version=$(sed -n 's/^#define TALLORY_VERSION_TEXT "\(.*\)"/\1/p' "$(dirname "$0")/../resources/version.h")
for file in tallorywin.exe tlysort.dll; do
  grep -qx "$version" <<<"$(strings -e l "$bin/$file")" || fail "$file has no version resource of version $version"
done
echo "release check passed: PE32 tallorywin.exe imports SortTheEntries from tlysort.dll and exports HandleGraph"
