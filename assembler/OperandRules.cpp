#include "OperandRules.h"

#include <string>

#include "Classifiers.h"
#include "CompileState.h"
#include "Messages.h"

std::optional<std::uint8_t> ByteValue(Operand& op) {
  if (!IsByteValue(op) && !IsCharConstant(op)) return std::nullopt;
  return static_cast<std::uint8_t>(HexTextValue(op.hex));
}

std::optional<std::uint16_t> WordValue(Operand& op) {
  // A character constant's hex is one byte; its value is the same either way.
  if (!IsWordValue(op)) return std::nullopt;
  return static_cast<std::uint16_t>(HexTextValue(op.hex));
}

std::optional<std::uint8_t> DisplacementByte(CompileState& state, const Operand& op,
                                             DisplacementMessage message) {
  // An expression that failed to evaluate left NoValue, which is out of range too.
  if (op.value >= -128 && op.value <= 127) return static_cast<std::uint8_t>(op.value & 0xFF);
  if (message == DisplacementMessage::WithValue) {
    state.LogMessage(MessageText(Message::LdIndexOutOfRange, std::to_string(op.value)));
  } else {
    state.LogMessage(MessageText(Message::IndexOutOfRange));
  }
  return std::nullopt;
}

RelativeJump RelativeJumpTo(std::int32_t address, std::int32_t target) {
  const std::int32_t offset = target - (address + 2);
  return {offset, offset >= -128 && offset <= 127, static_cast<std::uint8_t>(offset & 0xFF)};
}
