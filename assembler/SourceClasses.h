#pragma once
// What each part of a source line is to the assembler, for the editor's colours. The parts are
// found by the line splitter and named by the tables and classifiers the two passes use, so a
// colour never says other than the assembler.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

enum class SourceClass : std::uint8_t {
  Label,      // the label field in column 1
  Mnemonic,   // an instruction
  Directive,  // DEFB, DEFW, DEFM, DEFS, ORG, PAGE, EQU, ENT
  Register,   // a reserved name in an operand: register, register pair or condition
  Number,     // a decimal, #hex or %binary literal
  String,     // a string or character constant, quotes included
  Comment,
  // A label that is a reserved name, or a mnemonic that pass 1 refuses whatever labels the
  // source defines: one it does not know, or an instruction no size rule admits.
  Rejected,
};

struct SourceSpan {
  std::size_t begin;
  std::size_t length;
  SourceClass kind;

  bool operator==(const SourceSpan&) const = default;
};

// The classed parts of one line (Windows-1251 bytes), left to right, into `spans` (emptied
// first). Spaces, punctuation, `$`, names of labels used in operands and quoted text that is no
// string of the dialect (Cyrillic, an unclosed quote) belong to no class.
void ClassifySourceLine(std::string_view line, std::vector<SourceSpan>& spans);
