#!/usr/bin/env bash
# Builds the Debian package in Release (in build/package) and checks it:
#   bash scripts/package.sh
#   sudo apt install ./build/package/zxmirt_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

build=build/package
# The hardening flags every Debian package is built with; Release's -O3 still comes last.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build "$build" -j "$(nproc)"

rm -f "$build"/zxmirt_*.deb
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
# The check builds the package into the build folder, and it is that package that is kept.
bash tests/packaging/check_package.sh "$build" . "$version" "$build"
ls "$build"/zxmirt_*.deb
