#pragma once
// Whether a line the classic dialect refused would assemble in pasmo or sjasmplus, so that the
// workbench and zxmirt-asm can say where switching the dialect would help.

#include <cstddef>
#include <string>
#include <vector>

#include "Dialect.h"
#include "DialectSources.h"
#include "SourceSeams.h"

// The peers, pasmo first, whose front end assembles line `line` (from 1) of the main source
// without an error on it; none when either peer warns about the line, and none for a line
// longer than MaxHintLineLength, which is no question of dialect and would cost the most. Nothing
// is written: SAVE directives only ask. `mainPath` as for DialectCompiler ("" for a text never
// saved).
constexpr std::size_t MaxHintLineLength = 4096;

std::vector<Dialect> DialectsAcceptingLine(const SourceText& source, int line, FileReader& reader,
                                           const std::string& mainPath);
