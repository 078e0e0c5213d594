#include "LabelTable.h"

#include <array>

#include "Evaluator.h"
#include "LineSplitter.h"
#include "Messages.h"
#include "Statement.h"

namespace {

// Far beyond any memory a Spectrum can page in; stops a source of endless DEFS from
// exhausting the machine's memory before pass 2 writes the hex text.
constexpr std::int64_t MaxPageBytes = 0x100000;

bool Fail(CompileState& state, const ListingLine& line, Message message) {
  state.FailLine(line, message);
  return false;
}

}  // namespace

bool BuildLabelTable(const SourceText& source, CompileState& state) {
  Listing& listing = state.listing;
  LabelIndex& labels = state.labels;
  const int lineCount = source.LineCount();
  listing.clear();
  // Each line is made just before it is split rather than all of them first: a large listing
  // is then written once, while its memory is in the cache, not twice.
  listing.reserve(static_cast<std::size_t>(lineCount));
  // Sized for a label on every line. Every line split is entered, also when the loop stops
  // early, so the index answers as a scan of the listing would.
  labels.Clear(static_cast<std::size_t>(lineCount));
  int split = 0;
  bool reservedLabel = false;
  while (split < lineCount && !reservedLabel) {
    ListingLine& line = listing.emplace_back();
    line.lineNumber = ++split;
    if (state.viewSource) {
      SplitLineViewing(line, source.LineView(split - 1));
    } else {
      SplitLine(line, source.LineView(split - 1));
    }
    labels.Insert(listing, split - 1);
    reservedLabel = IsReservedName(line.label);
    if (!reservedLabel && line.mnemonic == "EQU") line.value = ValuePending;
  }
  // A stop at a reserved label leaves the lines after it empty, one entry for every line still.
  listing.resize(static_cast<std::size_t>(lineCount));
  if (reservedLabel) return Fail(state, listing[split - 1], Message::ReservedLabel);

  std::array<std::int64_t, PageCount> counters{};
  int page = MainPage;
  for (std::size_t i = 0; i < listing.size(); ++i) {
    state.BeginLine(static_cast<int>(i));
    ListingLine& line = listing[i];
    // Wraps like the 32-bit arithmetic of the rest of the dialect, without overflowing.
    const auto here = static_cast<std::int32_t>(static_cast<std::uint32_t>(counters[page]) +
                                                static_cast<std::uint32_t>(state.pageBase));
    if (line.mnemonic == "EQU") {
      if (line.label.empty()) return Fail(state, line, Message::EquWithoutLabel);
      if (!line.operand2.text.empty()) return Fail(state, line, Message::EquWithTwoExpressions);
      state.currentAddress = here;
      if (!EvaluateOperand(state, line.operand1)) {
        return Fail(state, line, Message::EquNotEvaluated);
      }
      line.value = line.operand1.value;
    } else {
      line.value = here;
    }
    line.address = here;

    std::int32_t size = StatementSize(state, line);
    for (int n = 0; n < PageCount; ++n) {
      if (size == PageSwitch(n)) {
        page = n;
        size = 0;
      }
    }
    line.size = size;
    if (size < 0) return Fail(state, line, Message::TableNotBuilt);
    counters[page] += size;
    if (counters[page] > MaxPageBytes) {
      state.LogMessage(MessageText(Message::PageOverflow));
      return Fail(state, line, Message::TableNotBuilt);
    }
  }
  return true;
}
