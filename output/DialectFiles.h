#pragma once
// The files of a pasmo or sjasmplus assembly besides its images: the listing, the symbol file
// and what its SAVE directives ask for. Texts are UTF-8 with LF line ends.

#include <string>
#include <vector>

#include "OutputImages.h"

class DialectCompiler;

// One line per line assembled, macro and repetition lines included:
// "FILE:LINE<tab>ADDRESS<tab>BYTES<tab>SOURCE LINE", FILE as the assembly names it.
OutputImage BuildDialectListing(const DialectCompiler& compiler);

// One "NAME: EQU 0xHHHHHHHH" line per symbol, in the order defined, locals by their full name.
OutputImage BuildDialectSymbols(const DialectCompiler& compiler);

struct SaveOutcome {
  std::string path;
  std::string error;  // empty when written
  std::vector<std::string> warnings;
};

// Writes every file the source's SAVESNA, SAVEBIN, SAVETAP and EMPTYTAP asked for, in source
// order, each atomically; stops at the first that fails (the last outcome then has its error).
std::vector<SaveOutcome> WriteSaveDirectives(const DialectCompiler& compiler);
