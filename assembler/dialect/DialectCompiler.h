#pragma once
// The pasmo and sjasmplus front end behind the results every writer reads: a Compiler whose
// page 2 holds the bytes from the lowest address written to the highest, with the gaps zero.

#include <string>

#include "DialectAssembler.h"
#include "MIRTCompiler.h"

class DialectCompiler : public Compiler {
 public:
  // `mainPath` is the source's file ("" for a text never saved); `mainName` is how messages
  // name it.
  DialectCompiler(const DialectOptions& options, FileReader& reader, std::string mainPath,
                  std::string mainName);
  bool Compile(const SourceText& source, MessageLog& log) override;

  const DialectAssembler& assembly() const { return assembler_; }
  Dialect dialect() const { return options_.dialect; }
  // "FILE:LINE: " for a message's place, FILE as the assembly names it.
  std::string Place(const SourceLocation& where) const;

 private:
  void BuildResults();

  DialectOptions options_;
  DialectAssembler assembler_;
  std::string mainPath_;
  std::string mainName_;
};
