#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

# Formatting is checked before anything is built, so drift fails at once. Tables kept in the
# layout of their rows are fenced with "// clang-format off", which clang-format honours.
find assembler cli fuzz output packaging tests ui cmake \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format-14 --dry-run --Werror

# Release (-O3) as the benchmark and the programs are built: the warnings that only the
# optimiser sees fail here, and the suite checks the code as it ships. Assertions are off in
# RelWithDebInfo too; what is lost is debug information, which the sanitizer build below keeps.
build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZXMIRT_WARNINGS_AS_ERRORS=ON \
  -DZXMIRT_ORACLE_TESTS=ON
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
  -DZXMIRT_BUILD_GUI=OFF -DZXMIRT_WARNINGS_AS_ERRORS=ON -DZXMIRT_ORACLE_TESTS=ON
cmake --build "$sanitized" -j "$(nproc)"
ctest --test-dir "$sanitized" --output-on-failure -j "$(nproc)"

# A short fuzz run: 45 s of sources, 15 s of pictures (scripts/fuzz.sh; README: longer runs).
FUZZ_BUILD_DIR=build/test-fuzz bash scripts/fuzz.sh
