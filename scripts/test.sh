#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZXMIRT_WARNINGS_AS_ERRORS=ON
cmake --build "$build" -j "$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

# The same suite without the windows, built with AddressSanitizer and
# UndefinedBehaviorSanitizer: every program aborts on its first report, so any report fails
# its test. LeakSanitizer needs to stop the program's threads at exit, which some containers
# forbid; there the leak check is turned off (and said so) rather than failing every test.
leaks=1
probe=$(mktemp -d)
printf 'int main() { return 0; }\n' >"$probe/probe.cpp"
if c++ -fsanitize=address "$probe/probe.cpp" -o "$probe/probe" &&
  ! ASAN_OPTIONS=detect_leaks=1 "$probe/probe" 2>"$probe/log" &&
  grep -q LeakSanitizer "$probe/log"; then
  leaks=0
  echo "LeakSanitizer cannot run here; the sanitizer suite runs without leak checks" >&2
fi
rm -rf "$probe"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=$leaks"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"

sanitized=build/test-sanitize
cmake -S . -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZXMIRT_SANITIZE=ON \
  -DZXMIRT_BUILD_GUI=OFF -DZXMIRT_WARNINGS_AS_ERRORS=ON
cmake --build "$sanitized" -j "$(nproc)"
ctest --test-dir "$sanitized" --output-on-failure -j "$(nproc)"

# A short fuzz run: 45 s of sources, 15 s of pictures (scripts/fuzz.sh; README: longer runs).
FUZZ_BUILD_DIR=build/test-fuzz bash scripts/fuzz.sh
