#include "ImageFiles.h"

#include <string>
#include <vector>

#include "CliTexts.h"
#include "ListingFiles.h"
#include "MIRTCompiler.h"
#include "OutputImages.h"

namespace {

struct PlannedImage {
  std::string path;
  OutputImage image;
};

}  // namespace

int WriteImageFiles(const CliOptions& options, const MIRTCompiler& compiler,
                    const SourceText& quoted, SourceEncoding encoding, std::ostream& errors) {
  return WriteImageFiles(
      options, compiler, [&] { return BuildListing(compiler, quoted); },
      [&] { return BuildSymbols(compiler, encoding); }, errors);
}

int WriteImageFiles(const CliOptions& options, const Compiler& compiler,
                    const std::function<OutputImage()>& listing,
                    const std::function<OutputImage()>& symbols, std::ostream& errors) {
  std::vector<PlannedImage> planned;
  if (!options.binFile.empty()) planned.push_back({options.binFile, BuildCode(compiler)});
  if (!options.tapFile.empty()) planned.push_back({options.tapFile, BuildTAP(compiler)});
  if (!options.snaFile.empty()) {
    planned.push_back({options.snaFile, BuildSNA(compiler, options.model48K)});
  }
  if (!options.z80File.empty()) {
    planned.push_back({options.z80File, BuildZ80(compiler, options.model48K)});
  }
  if (!options.lstFile.empty()) planned.push_back({options.lstFile, listing()});
  if (!options.symFile.empty()) {
    planned.push_back({options.symFile, symbols()});
  }

  // A refused image stops every write, so the files asked for are written all or none.
  for (const PlannedImage& p : planned) {
    if (!p.image.error.empty()) {
      errors << ErrorLine(CliText::CannotWrite, {p.path, p.image.error});
      return 2;
    }
  }
  for (const PlannedImage& p : planned) {
    for (const std::string& warning : p.image.warnings) {
      errors << ErrorLine(CliText::ImageWarning, {p.path, warning});
    }
    const std::string reason = WriteFileAtomically(p.path, p.image.bytes);
    if (!reason.empty()) {
      errors << ErrorLine(CliText::CannotWrite, {p.path, reason});
      return 2;
    }
  }
  return 0;
}
