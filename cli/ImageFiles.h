#pragma once
// The output files the command line asks for: images, listing and symbols.

#include <functional>
#include <ostream>
#include <string>

#include "CliOptions.h"
#include "SourceDecoding.h"

class Compiler;
class MIRTCompiler;
struct OutputImage;

// Writes every file the options name from a successful compile; each warning goes to `errors`
// with its file's name. `source` is the compiled text, `fileBytes` its file as read in
// `encoding` (needed only where ListingQuotesCompiledText says so), for the listing and the
// symbol file. Returns the exit status: 0, or 2 after one line on `errors` naming the file and
// the reason (a refused image is reported before anything is written).
int WriteImageFiles(const CliOptions& options, const MIRTCompiler& compiler,
                    const SourceLines& source, std::string fileBytes, SourceEncoding encoding,
                    std::ostream& errors);

// The same for any front end's results, with the listing and the symbol file built on demand.
int WriteImageFiles(const CliOptions& options, const Compiler& compiler,
                    const std::function<OutputImage()>& listing,
                    const std::function<OutputImage()>& symbols, std::ostream& errors);
