#pragma once
// Expressions (terms joined by + and -), label look-up and reserved names.

#include <cstdint>
#include <string_view>

#include "Listing.h"

struct CompileState;

bool EvaluateOperand(CompileState& state, Operand& op);
bool IsKnownExpression(const CompileState& state, std::string_view text);
std::int32_t LabelValue(const CompileState& state, std::string_view name);
bool HasLabel(const CompileState& state, std::string_view name);
bool IsReservedName(std::string_view name);
// Prefetches the label each operand's expression begins with, if any (LabelIndex::Prefetch).
void PrefetchOperandLabels(const CompileState& state, const ListingLine& line);
