#include "Directives.h"
#include "InstructionTable.h"
#include "MIRTCompiler.h"
#include "Messages.h"
#include "Statement.h"

std::int32_t StatementSize(MIRTCompiler& compiler, ListingLine& line) {
  if (line.mnemonic.empty()) return 0;
  compiler.currentAddress = line.address;
  if (const auto size = DirectiveSize(compiler, line)) return *size;
  if (const auto size = InstructionSize(compiler, line)) return *size;
  compiler.LogMessage(MessageText(Message::MnemonicNotFound));
  return -1;
}
