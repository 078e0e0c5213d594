#!/usr/bin/env bash
# Builds zxmirt-asm in Release and times it against pasmo on the generated workloads.
# Usage: bash bench/run.sh [--runs N] [--no-scaling]
# BENCH_BUILD_DIR (default build/bench) and BENCH_WORK_DIR (default a fresh temporary
# directory, in memory under /dev/shm where there is one, so that neither tool waits for the
# disk) choose where the build and the generated sources and outputs go.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BENCH_BUILD_DIR:-build/bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZXMIRT_BUILD_GUI=OFF \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "${BENCH_JOBS:-2}" --target zxmirt-asm >/dev/null

work=${BENCH_WORK_DIR:-}
if [ -z "$work" ]; then
  work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work"

python3 bench/bench.py --asm "$build/cli/zxmirt-asm" --workdir "$work" "$@"
