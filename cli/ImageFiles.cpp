#include "ImageFiles.h"

bool WantsImageFiles(const CliOptions& options) {
  return !options.binFile.empty() || !options.tapFile.empty() || !options.snaFile.empty();
}

int WriteImageFiles(const CliOptions& options, const Compiler&, std::ostream& errors) {
  if (!WantsImageFiles(options)) return 0;
  errors << "zxmirt-asm: --bin, --tap and --sna are not yet available\n";
  return 2;
}
