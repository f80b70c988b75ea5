#!/usr/bin/env bash
# Installs what the build and the tests need, where it is missing.
set -euo pipefail

packages=(
  cmake make ccache g++ libssl-dev googletest libgtest-dev
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
  wine64 wine fonts-wine xvfb xauth xdotool xclip imagemagick x11-utils python3
  clang libclang-rt-dev
  cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils
  nsis zip unzip
)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
