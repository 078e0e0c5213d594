#include "Evaluator.h"

#include <algorithm>
#include <array>
#include <optional>

#include "Classifiers.h"
#include "CompileState.h"
#include "Messages.h"
#include "Z80Tables.h"

namespace {

constexpr std::array<std::string_view, 24> ReservedNames = {
    "A",  "B",  "C",  "D",  "E",  "H", "L",  "I",  "R", "AF", "AF'", "BC",
    "DE", "HL", "SP", "IX", "IY", "M", "NC", "NZ", "P", "PE", "PO",  "Z",
};

constexpr bool ReservedNamesAreOperandNames() {
  for (const std::string_view name : ReservedNames) {
    if (NameOf(name) == Name::None) return false;
  }
  return ReservedNames.size() == NameTexts.size();
}
static_assert(ReservedNamesAreOperandNames());

// Calls term(negative, text) for each term of an expression, left to right, until one
// answers false. An empty term reads as "0".
template <typename Term>
bool EachTerm(std::string_view text, bool skipLeadingPlus, Term term) {
  bool negative = false;
  std::size_t start = 0;
  if (!text.empty() && (text.front() == '-' || (skipLeadingPlus && text.front() == '+'))) {
    negative = text.front() == '-';
    start = 1;
  }
  for (std::size_t pos = start; pos <= text.size(); ++pos) {
    if (pos < text.size() && text[pos] != '+' && text[pos] != '-') continue;
    std::string_view current = text.substr(start, pos - start);
    if (current.empty()) current = "0";
    if (!term(negative, current)) return false;
    if (pos < text.size()) negative = text[pos] == '-';
    start = pos + 1;
  }
  return true;
}

// Only a text that begins as a literal does (a digit, a sign, #, % or a double quote) can be a
// number, a byte list or a string; the rest, labels and register names, skip those tests.
bool BeginsAsLiteral(std::string_view text) {
  if (text.empty()) return false;
  const char c = text.front();
  return (c >= '0' && c <= '9') || c == '-' || c == '#' || c == '%' || c == '"';
}

// A term's value when it is a two-byte literal or a decimal number of any size.
std::optional<std::int32_t> NumberValue(std::string_view term) {
  if (!BeginsAsLiteral(term)) return std::nullopt;
  if (const auto word = WordLiteralValue(term)) return word;
  return DecimalLiteralValue(term);
}

}  // namespace

bool EvaluateOperand(CompileState& state, Operand& op) {
  op.settled = false;
  // Byte lists, strings and lone character constants are data, not expressions.
  if (!BeginsAsLiteral(op.text)) {
    op.hex.clear();  // all that the failing IsByteList would have done
  } else if ((IsByteList(op) || IsString(op)) && !IsByteValue(op)) {
    return false;
  }

  const std::string_view expression = op.ExpressionText();
  if (expression.empty()) return false;

  std::uint32_t sum = 0;  // 32-bit arithmetic that wraps, as the dialect's does
  int lastLabelLine = -1;
  const bool evaluated = EachTerm(expression, false, [&](bool negative, std::string_view term) {
    std::int32_t value;
    if (term == "$") {
      value = state.currentAddress;
    } else if (const auto number = NumberValue(term)) {
      value = *number;
    } else {
      const int line = state.LabelLine(term);
      value = line < 0 ? LabelMissing : state.listing[line].value;
      lastLabelLine = std::max(lastLabelLine, line);
      if (value == LabelMissing || value == ValuePending) {
        const bool reserved = IsReservedName(term);
        if (value == LabelMissing && !reserved) {
          state.LogMessage(MessageText(Message::LabelMissingName, term));
        } else if (value == ValuePending) {
          state.LogMessage(MessageText(Message::LabelPendingName, term));
        }
        op.value = NoValue;
        if (!reserved) state.LogMessage(MessageText(Message::ExpressionFailed, op.text));
        return false;
      }
    }
    const auto magnitude = static_cast<std::uint32_t>(value);
    sum = negative ? sum - magnitude : sum + magnitude;
    return true;
  });
  if (!evaluated) return false;

  op.value = static_cast<std::int32_t>(sum);
  op.settled = lastLabelLine < state.currentLine;
  if (op.indexed && op.indirect && op.value >= -128 && op.value <= 255) {
    op.hex.clear();
    AppendHexBytes(op.hex, static_cast<std::uint32_t>(op.value), 1);
  }
  return true;
}

std::vector<ExpressionTerm> ExpressionTerms(std::string_view expression) {
  std::vector<ExpressionTerm> terms;
  EachTerm(expression, false, [&terms](bool negative, std::string_view term) {
    terms.push_back({negative, term});
    return true;
  });
  return terms;
}

std::optional<std::int32_t> TermNumberValue(std::string_view term) { return NumberValue(term); }

bool IsKnownExpression(const CompileState& state, std::string_view text) {
  if (HasLabel(state, text)) return true;
  if (text.empty()) return false;
  return EachTerm(text, true, [&state](bool, std::string_view term) {
    return term == "$" || WordLiteralValue(term) || LabelValue(state, term) >= 0;
  });
}

std::int32_t LabelValue(const CompileState& state, std::string_view name) {
  const int line = state.LabelLine(name);
  return line < 0 ? LabelMissing : state.listing[line].value;
}

bool HasLabel(const CompileState& state, std::string_view name) {
  return state.LabelLine(name) >= 0;
}

void PrefetchOperandLabels(const CompileState& state, const ListingLine& line) {
  if (line.mnemonic.empty()) return;  // neither pass evaluates its operands
  for (const Operand* op : {&line.operand1, &line.operand2}) {
    if (op->settled) continue;  // pass 2 does not evaluate it again
    EachTerm(op->ExpressionText(), true, [&state](bool, std::string_view first) {
      if (!BeginsAsLiteral(first) && first != "$") state.labels.Prefetch(first);
      return false;  // the first term only
    });
  }
}

bool IsReservedName(std::string_view name) {
  // The reserved names are exactly the operand names of the instruction tables (checked below),
  // which have the quicker look-up.
  return NameOf(name) != Name::None;
}
