#pragma once
// Every text the pasmo and sjasmplus front end writes: log lines, errors and warnings. Like the
// classic messages they are returned in Windows-1251; "{}" marks an inserted text.

#include <initializer_list>
#include <string>
#include <string_view>

enum class DialectText {
  // The driver.
  CompileStarted,  // the dialect's name
  CodeBuilt,       // the byte count
  LineError,       // the file, the line, the message
  TooManyErrors,
  // Instructions.
  UnknownInstruction,      // the mnemonic
  BadOperands,             // the mnemonic
  ByteOutOfRange,          // the value
  WordOutOfRange,          // the value
  DisplacementOutOfRange,  // the value
  RelativeOutOfRange,      // the offset
  BitNumberOutOfRange,     // the value
  BadRestart,              // the value
  BadInterruptMode,        // the value
  ValueInParentheses,      // warning: a parenthesised operand taken as a number
  UnstableOutZero,         // warning: OUT (C),0
};

std::string DialectMessage(DialectText text, std::initializer_list<std::string_view> inserted = {});
