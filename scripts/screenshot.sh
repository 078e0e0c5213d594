#!/usr/bin/env bash
# Starts the workbench window under a virtual X server, opens a source through the window's
# own Open command, compiles it and writes a PNG picture of the window.
#   bash scripts/screenshot.sh [SOURCE] [PICTURE]
# Defaults: examples/border.asm and build/screenshot/workbench.png. ZXMIRT_BUILD_DIR picks
# another build directory (default build/screenshot).
set -euo pipefail
cd "$(dirname "$0")/.."

source_file=${1:-examples/border.asm}
picture=${2:-build/screenshot/workbench.png}
build=${ZXMIRT_BUILD_DIR:-build/screenshot}

bash scripts/deps.sh
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" -j "$(nproc)" --target screenshot_workbench

mkdir -p "$(dirname "$picture")"
xvfb-run -a -s "-screen 0 1024x768x24" \
  "$build/tests/ui/screenshot_workbench" "$source_file" "$picture"
echo "$picture"
