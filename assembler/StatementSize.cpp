/*
 * Sizes one statement for pass 1, trying the directives before the instructions; a mnemonic that
 * neither admits logs MnemonicNotFound and gives -1.
 */
#include "CompileState.h"
#include "Directives.h"
#include "InstructionMatcher.h"
#include "Messages.h"
#include "Statement.h"

std::int32_t StatementSize(CompileState& state, ListingLine& line) {
  if (line.mnemonic.empty()) return 0;
  state.currentAddress = line.address;
  if (const auto size = DirectiveSize(state, line)) return *size;
  if (const auto size = InstructionSize(state, line)) return *size;
  state.LogMessage(MessageText(Message::MnemonicNotFound));
  return -1;
}
