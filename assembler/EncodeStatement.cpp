#include <charconv>
#include <string>

#include "CompileState.h"
#include "Directives.h"
#include "Evaluator.h"
#include "InstructionTable.h"
#include "Statement.h"

namespace {

// After evaluation the encoder sees every expression as its decimal value.
void ReplaceByValue(Operand& op) {
  char digits[12];  // in place: no temporary string for every operand of every line
  const auto written = std::to_chars(digits, digits + sizeof digits, op.value);
  op.ExpressionText().assign(digits, written.ptr);
}

}  // namespace

std::string EncodeStatement(CompileState& state, ListingLine& line) {
  state.currentAddress = line.address;
  if (line.mnemonic.empty()) return {};

  if (!line.operand1.settled) EvaluateOperand(state, line.operand1);
  if (line.operand1.value != NoValue) ReplaceByValue(line.operand1);
  if (EvaluateOperand(state, line.operand2) && line.operand2.value != NoValue) {
    ReplaceByValue(line.operand2);
  }

  if (auto hex = EncodeDirective(state, line)) return std::move(*hex);
  if (auto hex = EncodeInstruction(state, line)) return std::move(*hex);
  return EncodeError;
}
