// libFuzzer entry: arbitrary bytes as an assembler source, then the three writers.
#include <cstdio>
#include <cstdlib>

#include "SourceHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string broken = fuzzing::RunSource(data, size);
  if (!broken.empty()) {
    std::fprintf(stderr, "broken rule: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
