#include "CompileState.h"

#include "Evaluator.h"

void CompileState::FailLine(const ListingLine& line, Message closing) {
  LogMessage(LineMessageText(line.lineNumber, closing));
  failedLine = line.lineNumber;
}

void CompileState::BeginLine(int i) {
  currentLine = i;
  lineMessages.clear();
  const auto ahead = static_cast<std::size_t>(i) + LabelIndex::PrefetchDistance;
  if (ahead < listing.size()) PrefetchOperandLabels(*this, listing[ahead]);
}
