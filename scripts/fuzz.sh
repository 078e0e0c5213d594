#!/usr/bin/env bash
# Builds the fuzzers with clang (apart from the main build) and runs each for a bounded time.
#
#   bash scripts/fuzz.sh                      # the short run of scripts/test.sh: 45 + 15 + 20 s
#   FUZZ_SOURCE_SECONDS=3600 FUZZ_PICTURE_SECONDS=1200 bash scripts/fuzz.sh   # release check
#
# Seeds: the example programs, every .asm file of the tests, the committed pictures and every
# input the fuzzers found before (tests/fuzz). The corpus grows in the build folder and is
# reused by the next run there. A crash, a sanitizer report, a hang or a broken rule fails the
# script and leaves the input in <build>/artifacts; README.md says how it becomes a fixture.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${FUZZ_BUILD_DIR:-build/fuzz}
source_seconds=${FUZZ_SOURCE_SECONDS:-45}
dialect_seconds=${FUZZ_DIALECT_SECONDS:-20}
picture_seconds=${FUZZ_PICTURE_SECONDS:-15}
cxx=${FUZZ_CXX:-clang++-14}

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$build" -j "$(nproc)"

seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/source" "$seeds/picture" "$seeds/dialect" "$build/corpus/source" \
  "$build/corpus/picture" "$build/corpus/dialect" "$build/artifacts"
# Same-named files from different folders must not overwrite each other.
copy_seeds() {
  local target=$1
  shift
  local file
  for file in "$@"; do
    [ -f "$file" ] && cp "$file" "$target/$(echo "$file" | tr '/' '_')"
  done
  return 0
}
copy_seeds "$seeds/source" examples/*.asm $(find tests -name '*.asm' | sort) fuzz/seeds/source/* \
  tests/fuzz/source/*
copy_seeds "$seeds/picture" fuzz/seeds/picture/* tests/fuzz/picture/*
# The dialect fuzzer reads its first byte as the dialect: "p" (even) is pasmo, "s" (odd) sjasmplus.
for file in $(find tests/assembler/cases/dialect-programs tests/cli/dialects -name '*.asm' | sort); do
  case "$file" in *sjasmplus*) prefix=s ;; *) prefix=p ;; esac
  { printf '%s' "$prefix"; cat "$file"; } >"$seeds/dialect/$(echo "$file" | tr '/' '_')"
done

# Runs one fuzzer; its full output goes to <build>/<name>.log, the summary to the terminal.
run_fuzzer() {
  local name=$1 seconds=$2
  shift 2
  local log="$build/$name.log"
  echo "== $name: ${seconds} s"
  local status=0
  # A sanitizer report must abort even where ASAN_OPTIONS says otherwise.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}halt_on_error=1:detect_leaks=1" \
    "$build/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" "$@" >"$log" 2>&1 ||
    status=$?
  grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' "$log" || true
  if [ "$status" -ne 0 ]; then
    echo "$name failed (status $status); the end of $log:" >&2
    tail -n 60 "$log" >&2
    ls -l "$build/artifacts" >&2
    return 1
  fi
}

run_fuzzer fuzz_source "$source_seconds" -dict=fuzz/source.dict \
  "$build/corpus/source" "$seeds/source"
run_fuzzer fuzz_picture "$picture_seconds" "$build/corpus/picture" "$seeds/picture"
run_fuzzer fuzz_dialect "$dialect_seconds" -dict=fuzz/source.dict "$build/corpus/dialect" \
  "$seeds/dialect"
