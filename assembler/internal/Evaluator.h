#pragma once
// Expressions (terms joined by + and -), label look-up and reserved names.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "Listing.h"

struct CompileState;

bool EvaluateOperand(CompileState& state, Operand& op);
bool IsKnownExpression(const CompileState& state, std::string_view text);
std::int32_t LabelValue(const CompileState& state, std::string_view name);
bool HasLabel(const CompileState& state, std::string_view name);
bool IsReservedName(std::string_view name);
// An expression's terms as the evaluator reads them, left to right; an empty term reads as "0".
struct ExpressionTerm {
  bool negative = false;
  std::string_view text;
};
std::vector<ExpressionTerm> ExpressionTerms(std::string_view expression);
// A term's value when it is a number; nothing for $ and for names.
std::optional<std::int32_t> TermNumberValue(std::string_view term);
// Prefetches the label each operand's expression begins with, if any (LabelIndex::Prefetch).
void PrefetchOperandLabels(const CompileState& state, const ListingLine& line);
