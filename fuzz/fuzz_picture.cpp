// libFuzzer entry: raw pixels of any size, and any bytes as a BMP file, through the sprite
// conversion.
#include <cstdio>
#include <cstdlib>

#include "PictureHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string broken = fuzzing::RunPicture(data, size);
  if (!broken.empty()) {
    std::fprintf(stderr, "broken rule: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
