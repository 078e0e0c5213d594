#include "SourceClasses.h"

#include <string>

#include "Classifiers.h"
#include "Cp1251.h"
#include "Directives.h"
#include "Evaluator.h"
#include "InstructionMatcher.h"
#include "InstructionTable.h"
#include "LineSplitter.h"

namespace {

// What ends a term of an operand: the expression operators, the list comma, parentheses.
bool IsOperandPunctuation(char c) {
  return c == ' ' || c == '\t' || c == ',' || c == '(' || c == ')' || c == '+' || c == '-';
}

SourceClass MnemonicClass(const ListingLine& line) {
  if (IsDirective(line.mnemonic)) return SourceClass::Directive;
  if (FindInstruction(line.mnemonic) == nullptr || InstructionRejectedOutright(line)) {
    return SourceClass::Rejected;
  }
  return SourceClass::Mnemonic;
}

bool IsStringLiteral(std::string_view text) {
  Operand probe;
  probe.text = text;
  return IsString(probe);
}

// A term as the evaluator reads it: upper case, then a number, a reserved name or a label.
bool ClassifyTerm(std::string_view term, SourceClass& kind) {
  thread_local std::string upper;
  upper.assign(term);
  UpperCaseCp1251(upper);
  if (IsReservedName(upper)) {
    kind = SourceClass::Register;
    return true;
  }
  if (WordLiteralValue(upper) || DecimalLiteralValue(upper)) {
    kind = SourceClass::Number;
    return true;
  }
  return false;
}

// The operands' part of the line: strings by the splitter's quote rule (a quote opens, the next
// closes, an unclosed one runs to the end), terms between the punctuation.
void ClassifyOperands(std::string_view code, std::size_t pos, std::vector<SourceSpan>& spans) {
  while (pos < code.size()) {
    const char c = code[pos];
    if (IsOperandPunctuation(c)) {
      ++pos;
      continue;
    }
    std::size_t end = pos + 1;
    if (c == '"') {
      while (end < code.size() && code[end] != '"') ++end;
      if (end < code.size()) ++end;
      if (IsStringLiteral(code.substr(pos, end - pos))) {
        spans.push_back({pos, end - pos, SourceClass::String});
      }
    } else {
      while (end < code.size() && code[end] != '"' && !IsOperandPunctuation(code[end])) ++end;
      SourceClass kind;
      if (ClassifyTerm(code.substr(pos, end - pos), kind)) spans.push_back({pos, end - pos, kind});
    }
    pos = end;
  }
}

}  // namespace

void ClassifySourceLine(std::string_view line, std::vector<SourceSpan>& spans) {
  spans.clear();
  ListingLine parts;
  const LineFields fields = SplitLineFields(parts, line);
  if (fields.labelEnd > 0) {
    const SourceClass kind =
        IsReservedName(parts.label) ? SourceClass::Rejected : SourceClass::Label;
    spans.push_back({0, fields.labelEnd, kind});
  }
  if (!parts.mnemonic.empty()) {
    spans.push_back(
        {fields.mnemonicBegin, fields.mnemonicEnd - fields.mnemonicBegin, MnemonicClass(parts)});
    ClassifyOperands(line.substr(0, fields.codeEnd), fields.operandsBegin, spans);
  }
  if (fields.codeEnd < line.size()) {
    spans.push_back({fields.codeEnd, line.size() - fields.codeEnd, SourceClass::Comment});
  }
}
