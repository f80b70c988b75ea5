#!/usr/bin/env bash
# Builds everything and runs every test: the layers' include rule, the
# release build's checks, the
# native tests (also under AddressSanitizer and UBSan), every fuzz target for
# a few seconds, a benchmark smoke run,
# and, under Wine and Xvfb, an acceptance scenario on the real program and the
# Windows tests, then packs the release and tests its installer. Screenshots
# of the scenarios stay in build/acceptance.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh

echo "== Layers"
bash scripts/check-layers.sh

echo "== Windows i686 release build"
bash scripts/build.sh win32
bash scripts/check-release.sh build/win32/bin

echo "== Native tests"
bash scripts/build.sh native
(cd build/native && ctest --output-on-failure)

echo "== Native tests under AddressSanitizer and UndefinedBehaviorSanitizer"
bash scripts/build.sh native-sanitize
(cd build/native-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure)

echo "== Fuzz targets, briefly (scripts/fuzz.sh MINUTES for longer runs)"
bash scripts/fuzz.sh 0.25

echo "== Benchmark smoke run"
build/native/bin/tallory_bench --sizes 1000

echo "== Windows x86_64 tests and acceptance scenarios under Wine"
bash scripts/build.sh win64
WINEPREFIX=$(bash scripts/wineprefix.sh)
export WINEPREFIX WINEDEBUG=-all
# A PDF printer for the printing scenario, removed again at the end.
bash scripts/test-printer.sh start build/printer
trap 'bash scripts/test-printer.sh stop build/printer' EXIT
for scenario in register entries reminders analysis printing statements recovery twousers; do
  xvfb-run -a -s "-screen 0 1024x768x24" bash "tests/acceptance/${scenario}_scenario.sh" \
    build/win64/bin/tallorywin.exe "build/acceptance/$scenario"
  wineserver -k 2>/dev/null || true
done
# The windows at 96, 144 and 192 DPI, on a screen large enough for the last.
xvfb-run -a -s "-screen 0 2048x1536x24" bash tests/acceptance/dpi_scenario.sh \
  build/win64/bin/tallorywin.exe build/acceptance/dpi
wineserver -k 2>/dev/null || true
(cd build/win64 && xvfb-run -a ctest --output-on-failure)
wineserver -k 2>/dev/null || true

echo "== Release: the zip and the installer (i686), and the installer under Wine (x86_64)"
bash scripts/package.sh win32
bash scripts/package.sh win64 build/dist-win64
xvfb-run -a -s "-screen 0 1024x768x24" bash tests/acceptance/installer_scenario.sh \
  build/dist-win64/tallory95-*-x64-setup.exe build/acceptance/installer
