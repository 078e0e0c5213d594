/*
 * Chooses what a listing quotes: the compiled lines for a file read as Windows-1251, otherwise the
 * file's own bytes with any leading mark removed.
 */
#include "ListingQuote.h"

#include <utility>

#include "ListingFiles.h"

bool ListingQuotesCompiledText(SourceEncoding fileEncoding) { return IsReadAsCp1251(fileEncoding); }

OutputImage BuildSourceListing(const Compiler& compiler, const SourceLines& compiled,
                               SourceEncoding fileEncoding, std::string fileBytes) {
  if (ListingQuotesCompiledText(fileEncoding)) return BuildListing(compiler, compiled);
  // In place: a large file is not held twice.
  fileBytes.erase(0, fileBytes.size() - TextWithoutMark(fileBytes, fileEncoding).size());
  return BuildListing(compiler, SourceLines(std::move(fileBytes)));
}
