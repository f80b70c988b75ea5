#!/usr/bin/env bash
# Checks the release: a 32-bit GUI program that imports tlysort.dll, which
# exports SortTheEntries under exactly that name, that itself exports
# HandleGraph under exactly that name, and that carries its manifest. (Here-strings, not pipes:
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
# The manifest is resource 1 of type 24, and says what the program asks for.
manifest_id=$(awk '/^[0-9a-f]+   Entry: ID: 0x000018,/ {found = 1; next} found && /Entry: ID:/ {print $4; exit}' <<<"$private")
[ "$manifest_id" = "0x000001," ] || fail "tallorywin.exe has no manifest resource (type 24, id 1)"
manifest=$(strings "$bin/tallorywin.exe")
for wanted in 'requestedExecutionLevel level="asInvoker"' 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' \
              '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2' \
              '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>' \
              'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"'; do
  grep -qF "$wanted" <<<"$manifest" || fail "tallorywin.exe has no manifest saying $wanted"
done
version=$(sed -n 's/^#define TALLORY_VERSION_TEXT "\(.*\)"/\1/p' "$(dirname "$0")/../resources/version.h")
for file in tallorywin.exe tlysort.dll; do
  grep -qx "$version" <<<"$(strings -e l "$bin/$file")" || fail "$file has no version resource of version $version"
done
echo "release check passed: PE32 tallorywin.exe imports SortTheEntries from tlysort.dll, exports HandleGraph and carries its manifest"
