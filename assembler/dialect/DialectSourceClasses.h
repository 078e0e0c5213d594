#pragma once
// What each part of a pasmo or sjasmplus line is, for the editor's colours, read by the lexer
// that assembles it: labels (local ones too), instructions and macro calls, directives
// (conditionals and macro definitions among them), registers, every number form, strings with
// their escapes, and comments.

#include <string_view>
#include <vector>

#include "Dialect.h"
#include "SourceClasses.h"

// The classed parts of one line into `spans` (emptied first). `inBlockComment` carries a
// sjasmplus /* ... */ comment from line to line. A malformed number or an unclosed string is
// Rejected; a word in a statement's place that is neither an instruction nor a directive is a
// macro call and is coloured as an instruction, since a macro may be defined in another file.
void ClassifyDialectLine(Dialect dialect, std::string_view line, bool& inBlockComment,
                         std::vector<SourceSpan>& spans);
