#include "CompileState.h"

#include "Evaluator.h"

void CompileState::BeginLine(int i) {
  currentLine = i;
  const auto ahead = static_cast<std::size_t>(i) + LabelIndex::PrefetchDistance;
  if (ahead < listing.size()) PrefetchOperandLabels(*this, listing[ahead]);
}
