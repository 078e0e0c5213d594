#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing ZX-Mirt need.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  # The format check of scripts/test.sh.
  clang-format-14
  qt6-base-dev qt6-svg-dev libqt6svg6
  # Qt's own dialogs and buttons in the user's language.
  qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  # Independent oracles the tests compare against.
  pasmo libspectrum-dev fuse-emulator-utils libz80ex-dev
  # Our snapshots run headless in Fuse, on the free OpenSE BASIC ROMs.
  fuse-emulator-sdl opense-basic
  # Headless and real-window runs of the workbench.
  xvfb xauth
  # bench/: the workload generator and driver, and peak memory of each run.
  python3 time
  # The Debian package (cpack, dpkg-shlibdeps) and its checks: lintian, the desktop entry,
  # the AppStream metainfo and the manual pages.
  dpkg-dev lintian file desktop-file-utils appstream man-db
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
