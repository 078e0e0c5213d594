#pragma once
// Every text zxmirt-asm writes besides the message log and the page lines, in one table.

#include <initializer_list>
#include <string>
#include <string_view>

enum class CliText {
  Usage,
  Version,  // the version
  // Standard error lines and their parts; ErrorLine adds the program's name and a line end.
  UsageError,        // the error
  OptionNeedsValue,  // the option
  UnknownEncoding,   // the value
  UnknownModel,      // the value
  UnknownDialect,    // the value
  NeedsDialect,      // the option
  UnknownOption,     // the option
  NoSource,
  TwoSources,         // the first and the second source
  StandardInput,      // the name of "-" in the lines below
  FileName,           // the path
  CannotRead,         // the source's name, the reason
  NotUtf8AfterBom,    // the source's name, the offset of the first byte that is not UTF-8
  NotUtf8,            // the same
  CannotWrite,        // the path, the reason
  ImageWarning,       // the path, the warning
  CannotWriteOutput,  // the reason
  OutOfMemory,
  // The line editors and make read a failed compile from, with its line end.
  FailedLine,                 // the source, the line number, the message
  StandardInputInFailedLine,  // the source's name there when it is standard input
  // A pasmo or sjasmplus assembly's messages and SAVE directives.
  DiagnosticLine,  // the place ("FILE:LINE: "), the kind, the message
  SaveFailed,      // the path, the reason
  // The compile's findings, in the same form, with their line end.
  WarningLine,          // the source, the line number, the text
  NoteLine,             // the same
  DialectHint,          // the dialects that assemble a line the classic one refused
  DialectHintBoth,      // the first dialect, the second
  PagesNotCarried,      // the pages and their sizes
  PageNotCarried,       // the page, its size
  PageBytesNotCarried,  // the page, its size, for a size of one byte
};

// The text with each "{}" replaced by the next of `inserted`.
std::string CliMessage(CliText text, std::initializer_list<std::string_view> inserted = {});
// "zxmirt-asm: " + the message + a line end: one line on standard error.
std::string ErrorLine(CliText text, std::initializer_list<std::string_view> inserted = {});
