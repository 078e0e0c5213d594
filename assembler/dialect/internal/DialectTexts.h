#pragma once
// Every text the pasmo and sjasmplus front end writes: log lines, errors and warnings. Like the
// classic messages they are returned in Windows-1251; "{}" marks an inserted text.

#include <initializer_list>
#include <string>
#include <string_view>

enum class DialectText {
  // The driver, directives and expressions.
  CompileStarted,  // the dialect's name
  CodeBuilt,       // the byte count
  LineError,       // the file, the line, the message
  TooManyErrors,
  Display,           // a DISPLAY line
  ExpressionSyntax,  // the token
  ExpressionMissing,
  MissingParenthesis,
  DivisionByZero,
  BadCharacterConstant,  // the text
  BadNumber,             // the text
  UndefinedSymbol,       // the name
  UnsettledSymbol,       // the name
  DuplicateLabel,        // the name, where
  ExtraText,             // the text
  UnknownStatement,      // the word
  LabelRequired,         // the directive
  OperandMissing,        // the directive
  StringExpected,
  FileNotFound,    // the name
  CannotReadFile,  // the name, the reason
  IncludesItself,  // the name
  IncludeTooDeep,  // the limit
  NeedsSavedSource,
  MacroTooDeep,     // the limit
  RepeatTooMany,    // the count
  TooManyLines,     // the bound
  OutputTooLarge,   // the limit
  AddressOverflow,  // the address
  MacroWithoutEnd,
  RepeatWithoutEnd,  // the directive
  ConditionWithoutEnd,
  UnexpectedDirective,   // the directive
  MacroArgumentCount,    // the name, the count
  BadDevice,             // the name
  NeedsDevice,           // the directive
  BadPage,               // the number
  BadSlot,               // the number
  PathOutsideFolder,     // the path
  BadRange,              // start, end
  ValueOutOfRange,       // the value
  UnsupportedDirective,  // the directive
  AssertionFailed,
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
