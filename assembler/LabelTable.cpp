#include "LabelTable.h"

#include <array>

#include "Evaluator.h"
#include "LineSplitter.h"
#include "LineWindow.h"
#include "Messages.h"
#include "SourceDecoding.h"
#include "Statement.h"

namespace {

// Far beyond any memory a Spectrum can page in; stops a source of endless DEFS from
// exhausting the machine's memory before pass 2 writes the hex text.
constexpr std::int64_t MaxPageBytes = 0x100000;

bool Fail(CompileState& state, const ListingLine& line, Message message) {
  state.FailLine(line, message);
  return false;
}

// The line pass 1 stopped at is kept as it left it.
bool Fail(CompileState& state, Listing& listing, std::size_t i, const ListingLine& line,
          Message message) {
  listing.Store(i, line);
  listing.KeepWhole(i, line);
  return Fail(state, line, message);
}

}  // namespace

bool BuildLabelTable(const SourceText& source, CompileState& state) {
  Listing& listing = state.listing;
  LabelIndex& labels = state.labels;
  const int lineCount = source.LineCount();
  listing.Clear(LastingLines(source), static_cast<std::size_t>(lineCount));
  const SourceText& lines = listing.Source();
  // Sized for a label on every line. Every line read is entered, also when the loop stops
  // early, so the index answers as a scan of the listing would.
  labels.Clear(static_cast<std::size_t>(lineCount));
  int read = 0;
  bool reservedLabel = false;
  while (read < lineCount && !reservedLabel) {
    LineRecord& record = listing.AppendRecord();
    const bool equ = SplitLabel(record.label, lines.LineView(read));
    labels.Insert(listing, read++);
    reservedLabel = IsReservedName(record.label);
    if (!reservedLabel && equ) record.value = ValuePending;
  }
  // A stop at a reserved label leaves the lines after it empty, one record for every line still.
  listing.Resize(static_cast<std::size_t>(lineCount));
  if (reservedLabel) {
    ListingLine failed;
    failed.lineNumber = read;
    return Fail(state, failed, Message::ReservedLabel);
  }

  // Each line is split whole only here, as the pass reaches it; the listing keeps its numbers.
  LineWindow window(state, listing.size(), [&](std::size_t j, ListingLine& line) {
    SplitLineViewing(line, lines.LineView(static_cast<int>(j)));
    line.lineNumber = static_cast<std::int32_t>(j + 1);
    line.size = 0;
    return true;
  });
  std::array<std::int64_t, PageCount> counters{};
  int page = MainPage;
  for (std::size_t i = 0; i < listing.size(); ++i) {
    state.BeginLine(static_cast<int>(i));
    ListingLine& line = window.Reach(i);
    LineRecord& record = listing[i];
    line.value = record.value;
    // Wraps like the 32-bit arithmetic of the rest of the dialect, without overflowing.
    const auto here = static_cast<std::int32_t>(static_cast<std::uint32_t>(counters[page]) +
                                                static_cast<std::uint32_t>(state.pageBase));
    if (line.mnemonic == "EQU") {
      if (line.label.empty()) return Fail(state, listing, i, line, Message::EquWithoutLabel);
      if (!line.operand2.text.empty()) {
        return Fail(state, listing, i, line, Message::EquWithTwoExpressions);
      }
      state.currentAddress = here;
      if (!EvaluateOperand(state, line.operand1)) {
        return Fail(state, listing, i, line, Message::EquNotEvaluated);
      }
      line.value = line.operand1.value;
    } else {
      line.value = here;
    }
    line.address = here;
    // The line's own label is looked up while it is sized.
    record.value = line.value;
    record.address = here;

    std::int32_t size = StatementSize(state, line);
    for (int n = 0; n < PageCount; ++n) {
      if (size == PageSwitch(n)) {
        page = n;
        size = 0;
      }
    }
    line.size = size;
    listing.Store(i, line);
    if (size < 0) return Fail(state, listing, i, line, Message::TableNotBuilt);
    counters[page] += size;
    if (counters[page] > MaxPageBytes) {
      state.LogMessage(MessageText(Message::PageOverflow));
      return Fail(state, listing, i, line, Message::TableNotBuilt);
    }
  }
  return true;
}
