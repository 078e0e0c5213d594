#include "MIRTCompiler.h"
#include "OutputImages.h"

// A raw code file is page 2 and nothing else: no header, no load address. sjasmplus's
// sources give their bytes in the order they were made instead, as sjasmplus writes them.
OutputImage BuildCode(const Compiler& compiler) {
  OutputImage image;
  if (const std::vector<std::uint8_t>* bytes = compiler.codeFileBytes()) {
    image.bytes = *bytes;
    return image;
  }
  const int size = compiler.pageSize(MainPage);
  image.bytes.reserve(static_cast<std::size_t>(size));
  for (int i = 0; i < size; ++i) {
    image.bytes.push_back(compiler.pageByte(MainPage, i));
  }
  return image;
}
