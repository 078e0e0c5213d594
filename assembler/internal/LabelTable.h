#pragma once
// Pass 1: the listing, the label index, and every line's address, value and size.

#include "CompileState.h"
#include "SourceSeams.h"

// Splits the source into the state's listing and indexes its labels, then gives every line
// its address, value and size. False after logging the line that failed.
bool BuildLabelTable(const SourceText& source, CompileState& state);
