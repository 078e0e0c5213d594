// libFuzzer entry: arbitrary bytes as a pasmo or sjasmplus source, then the writers.
#include <cstdio>
#include <cstdlib>

#include "DialectHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string broken = fuzzing::RunDialect(data, size);
  if (!broken.empty()) {
    std::fprintf(stderr, "broken rule: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
