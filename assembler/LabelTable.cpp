#include <array>

#include "Evaluator.h"
#include "LargePages.h"
#include "LineSplitter.h"
#include "MIRTCompiler.h"
#include "Messages.h"
#include "Statement.h"

namespace {

// Far beyond any memory a Spectrum can page in; stops a source of endless DEFS from
// exhausting the machine's memory before pass 2 writes the hex text.
constexpr std::int64_t MaxPageBytes = 0x100000;

bool Fail(MIRTCompiler& compiler, const ListingLine& line, Message message) {
  compiler.LogMessage(LineMessageText(line.lineNumber, message));
  return false;
}

}  // namespace

bool MIRTCompiler::BuildLabelTable(const SourceText& source) {
  const int lineCount = source.LineCount();
  listing.clear();
  listing.reserve(static_cast<std::size_t>(lineCount));
  AdviseLargePages(listing.data(), listing.capacity() * sizeof(ListingLine));
  listing.resize(static_cast<std::size_t>(lineCount));
  // Each label is indexed as its line is split, so the index always answers as a scan of the
  // listing would, even when this loop stops early.
  ClearLabelIndex(listing.size());
  std::string scratch;
  for (int i = 0; i < lineCount; ++i) {
    ListingLine& line = listing[i];
    line.lineNumber = i + 1;
    SplitLine(line, source.LineView(i, scratch));
    IndexLabel(i);
    if (IsReservedName(line.label)) return Fail(*this, line, Message::ReservedLabel);
    if (line.mnemonic == "EQU") line.value = ValuePending;
  }

  std::array<std::int64_t, PageCount> counters{};
  int page = MainPage;
  for (ListingLine& line : listing) {
    // Wraps like the 32-bit arithmetic of the rest of the dialect, without overflowing.
    const auto here = static_cast<std::int32_t>(static_cast<std::uint32_t>(counters[page]) +
                                                static_cast<std::uint32_t>(pageBase));
    if (line.mnemonic == "EQU") {
      if (line.label.empty()) return Fail(*this, line, Message::EquWithoutLabel);
      if (!line.operand2.text.empty()) return Fail(*this, line, Message::EquWithTwoExpressions);
      currentAddress = here;
      if (!EvaluateOperand(*this, line.operand1)) {
        return Fail(*this, line, Message::EquNotEvaluated);
      }
      line.value = line.operand1.value;
    } else {
      line.value = here;
    }
    line.address = here;

    std::int32_t size = StatementSize(*this, line);
    for (int n = 0; n < PageCount; ++n) {
      if (size == PageSwitch(n)) {
        page = n;
        size = 0;
      }
    }
    line.size = size;
    if (size < 0) return Fail(*this, line, Message::TableNotBuilt);
    counters[page] += size;
    if (counters[page] > MaxPageBytes) {
      LogMessage(MessageText(Message::PageOverflow));
      return Fail(*this, line, Message::TableNotBuilt);
    }
  }
  return true;
}
