/*
 * Marks failed source lines and resets per-line messages as each line begins.
 */
#include "CompileState.h"

void CompileState::FailLine(const ListingLine& line, Message closing) {
  LogMessage(LineMessageText(line.lineNumber, closing));
  failedLine = line.lineNumber;
}

void CompileState::BeginLine(int i) {
  currentLine = i;
  lineMessages.clear();
}
