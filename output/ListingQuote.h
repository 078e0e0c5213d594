#pragma once
// Which text a listing quotes, for the workbench and zxmirt-asm alike: each line as the source
// file holds it. A file read as Windows-1251 holds the compiled text byte for byte, so that text
// is quoted and the file need not be kept beside it; any other file is quoted from its own bytes.

#include <string>

#include "OutputImages.h"
#include "SourceDecoding.h"

class Compiler;

// True when the listing of a file read in `fileEncoding` quotes the compiled text itself, and
// the file's bytes are not needed.
bool ListingQuotesCompiledText(SourceEncoding fileEncoding);

// The listing of a successful compile of `compiled`, whose file is in `fileEncoding`.
// `fileBytes`, the whole file with any byte-order mark, is quoted (and taken) only when
// ListingQuotesCompiledText is false.
OutputImage BuildSourceListing(const Compiler& compiler, const SourceLines& compiled,
                               SourceEncoding fileEncoding, std::string fileBytes);
