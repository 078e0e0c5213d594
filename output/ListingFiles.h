#pragma once
// The listing and the symbol file of a successful compile, for the reader and for other tools
// (README, "Listing and symbol files"). Like the images they are built whole in memory. Both are
// in the encoding the source was read in, without byte-order mark, with LF line ends, so that
// the workbench and zxmirt-asm write the same bytes for the same source file.

#include "OutputImages.h"
#include "SourceDecoding.h"
#include "SourceSeams.h"

class Compiler;
class MIRTCompiler;

// One line per source line: its number, page and address (an EQU line's value), its bytes, and
// the line itself. `quoted` holds the lines the compile read as the file holds them, in its own
// encoding (TextWithoutMark).
OutputImage BuildListing(const Compiler& compiler, const SourceText& quoted);

// One line per label, in source order, at the first line that bears it: "NAME: EQU 0xHHHHHHHH".
OutputImage BuildSymbols(const MIRTCompiler& compiler, SourceEncoding encoding);
