#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the workbench.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build "$build" -j "$(nproc)"
if [ -x "$build/ui/zxmirt" ]; then
  exec "$build/ui/zxmirt" "$@"
fi
exec "$build/cli/zxmirt-asm" --pages examples/hello.asm
