#include <charconv>
#include <string>

#include "Directives.h"
#include "Evaluator.h"
#include "InstructionTable.h"
#include "MIRTCompiler.h"
#include "Statement.h"

namespace {

// After evaluation the encoder sees every expression as its decimal value.
void ReplaceByValue(Operand& op) {
  char digits[12];  // in place: no temporary string for every operand of every line
  const auto written = std::to_chars(digits, digits + sizeof digits, op.value);
  op.ExpressionText().assign(digits, written.ptr);
}

}  // namespace

std::string EncodeStatement(MIRTCompiler& compiler, ListingLine& line) {
  compiler.currentAddress = line.address;
  if (line.mnemonic.empty()) return {};

  EvaluateOperand(compiler, line.operand1);
  if (line.operand1.value != NoValue) ReplaceByValue(line.operand1);
  if (EvaluateOperand(compiler, line.operand2) && line.operand2.value != NoValue) {
    ReplaceByValue(line.operand2);
  }

  if (auto hex = EncodeDirective(compiler, line)) return std::move(*hex);
  if (auto hex = EncodeInstruction(compiler, line)) return std::move(*hex);
  return EncodeError;
}

std::string EncodeSettledEqu(MIRTCompiler& compiler, ListingLine& line) {
  compiler.currentAddress = line.address;
  // The entry steps: the first operand is rewritten as evaluated; the second, empty for a
  // valid EQU, does not evaluate.
  if (line.operand1.value != NoValue) ReplaceByValue(line.operand1);
  return {};
}
