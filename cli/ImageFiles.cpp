/*
 * Builds every image the options name in memory, checks them all for a refusal before any file is
 * touched, then writes them one at a time with their warnings. The MIRTCompiler overload only
 * wraps the listing and symbol builders in lambdas over the source, so those are built only when
 * --lst or --sym asks for them. The exit status is 0 or 2.
 */
#include "ImageFiles.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CliTexts.h"
#include "ListingFiles.h"
#include "ListingQuote.h"
#include "MIRTCompiler.h"
#include "OutputImages.h"
#include "PageCoverage.h"

namespace {

// Only code, tape and snapshot images get a kind; listing and symbol files hold no pages, so
// PagesLeftOut is never asked about them.
struct PlannedImage {
  std::string path;
  OutputImage image;
  std::optional<ImageKind> kind;  // none: not a memory image
};

// The pages holding bytes that an image of `kind` leaves out, as "page N (S bytes)", or empty.
std::string PagesLeftOut(const Compiler& compiler, ImageKind kind) {
  std::string pages;
  for (int page = 0; page < PageCount; ++page) {
    const int size = compiler.pageSize(page);
    if (size == 0 || ImageCarriesPage(kind, page)) continue;
    if (!pages.empty()) pages += ", ";
    // If an image leaves out page 5 with 1 byte and page 7 with 300, the text is "page 5 (1 byte),
    // page 7 (300 bytes)"; empty pages are never named.
    pages += CliMessage(size == 1 ? CliText::PageBytesNotCarried : CliText::PageNotCarried,
                        {std::to_string(page), std::to_string(size)});
  }
  return pages;
}

}  // namespace

int WriteImageFiles(const CliOptions& options, const MIRTCompiler& compiler,
                    const SourceLines& source, std::string fileBytes, SourceEncoding encoding,
                    std::ostream& errors) {
  return WriteImageFiles(
      options, compiler,
      [&] { return BuildSourceListing(compiler, source, encoding, std::move(fileBytes)); },
      [&] { return BuildSymbols(compiler, encoding); }, errors);
}

int WriteImageFiles(const CliOptions& options, const Compiler& compiler,
                    const std::function<OutputImage()>& listing,
                    const std::function<OutputImage()>& symbols, std::ostream& errors) {
  std::vector<PlannedImage> planned;
  const ImageKind snapshot = options.model48K ? ImageKind::Snapshot48K : ImageKind::Snapshot128K;
  if (!options.binFile.empty()) {
    planned.push_back({options.binFile, BuildCode(compiler), ImageKind::Code});
  }
  if (!options.tapFile.empty()) {
    planned.push_back({options.tapFile, BuildTAP(compiler), ImageKind::Tape});
  }
  if (!options.snaFile.empty()) {
    planned.push_back({options.snaFile, BuildSNA(compiler, options.model48K), snapshot});
  }
  if (!options.z80File.empty()) {
    planned.push_back({options.z80File, BuildZ80(compiler, options.model48K), snapshot});
  }
  if (!options.lstFile.empty()) planned.push_back({options.lstFile, listing(), std::nullopt});
  if (!options.symFile.empty()) {
    planned.push_back({options.symFile, symbols(), std::nullopt});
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
    // --no-warnings silences only this left-out-pages line; the image's own warnings above are
    // printed regardless.
    if (p.kind && options.warnings) {
      const std::string leftOut = PagesLeftOut(compiler, *p.kind);
      if (!leftOut.empty()) {
        errors << ErrorLine(CliText::ImageWarning,
                            {p.path, CliMessage(CliText::PagesNotCarried, {leftOut})});
      }
    }
    const std::string reason = WriteFileAtomically(p.path, p.image.bytes);
    // A failed write returns at once, so files earlier in the order bin, tap, sna, z80, lst, sym
    // stay written and later ones are not tried.
    if (!reason.empty()) {
      errors << ErrorLine(CliText::CannotWrite, {p.path, reason});
      return 2;
    }
  }
  return 0;
}
