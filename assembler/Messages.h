#pragma once
// Every line the assembler writes to the message log, in one table. The core speaks
// Windows-1251, so the texts are returned in that code page.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class Message {
  // Driver and pass 1.
  CompileStarted,
  BuildingLabelTable,
  LabelTableBuilt,
  EncodingStarted,
  CodeBuilt,
  BuildingBinary,
  PageLength,  // the page's size
  LinePrefix,  // the line number
  LineError,
  ReservedLabel,
  EquWithoutLabel,
  EquWithTwoExpressions,
  EquNotEvaluated,
  TableNotBuilt,
  PageOverflow,
  // Expressions.
  LabelMissingName,  // the name
  LabelPendingName,  // the name
  ExpressionFailed,  // the operand text
  // Statements.
  MnemonicNotFound,
  AdcError,
  AddError,
  SbcError,
  ExtraSecondOperand,
  OperandsMissing,
  BadAddress,  // the operand text
  NotOneByte,  // the operand text
  IndexOutOfRange,
  LdIndexOutOfRange,       // the displacement
  RelativeJumpOutOfRange,  // the offset
  DjnzOutOfRange,
  SizeMismatch,
  // Directives.
  DefbNoData,
  DefbNotBytes,
  DefwNoData,
  DefwNotWords,
  DefmNotString,
  DefmNoString,
  DefmNotCharacterString,
  DefsBadValue,
  DefsNoOperand,
  DefsCountNotWord,
  DefsFillNotByte,
  OrgBadOrigin,  // the operand text
  OrgOneOperand,
  OrgNoOperand,
  OrgNotWord,
  PageNumberMissing,
  PageNumberBad,  // the operand text
};

// The message in Windows-1251. Messages marked above carry one inserted text.
std::string_view MessageText(Message message);
std::string MessageText(Message message, std::string_view inserted);
// "Строка " + N + ": " + the message: the line pass 1 and the driver close an error with.
std::string LineMessageText(std::int32_t lineNumber, Message message);
// N when a log line begins the way LineMessageText writes it, nothing otherwise.
std::optional<std::int32_t> LineNumberOfLogLine(std::string_view cp1251Line);
// The line without that beginning: what it says about line N.
std::string_view MessageOfLogLine(std::string_view cp1251Line);
