#include <string>

#include "CompileState.h"
#include "Directives.h"
#include "Evaluator.h"
#include "InstructionMatcher.h"
#include "Statement.h"

namespace {

// After evaluation the encoder sees every expression as its decimal value.
void ReplaceByValue(Operand& op) { op.ExpressionText() = std::to_string(op.value); }

}  // namespace

std::string EncodeStatement(CompileState& state, ListingLine& line) {
  state.currentAddress = line.address;
  if (line.mnemonic.empty()) return {};

  // Operand 1 of EQU and DEFS is evaluated in pass 1 already, and a settled value there (every
  // label it reads lies above the line) is final; every other operand is evaluated here.
  if (!line.operand1.settled) EvaluateOperand(state, line.operand1);
  if (line.operand1.value != NoValue) ReplaceByValue(line.operand1);
  if (EvaluateOperand(state, line.operand2) && line.operand2.value != NoValue) {
    ReplaceByValue(line.operand2);
  }

  if (auto hex = EncodeDirective(state, line)) return std::move(*hex);
  if (auto hex = EncodeInstruction(state, line)) return std::move(*hex);
  return EncodeError;
}
