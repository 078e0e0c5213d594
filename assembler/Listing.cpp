/*
 * Holds one compact LineRecord per source line and rebuilds a whole ListingLine on demand. Store
 * packs a working line's numbers and flags into its record, copying operand 1's hex text into a
 * table sorted by line; ReadLine reverses this, returning a line kept whole if there is one,
 * otherwise splitting the source line again and putting back the stored numbers, joins and texts.
 * Store, KeepWhole and Source need a Storage to exist, made by Clear, AppendRecord or Resize.
 */
#include "Listing.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "LargePages.h"
#include "LineSplitter.h"

namespace {

// Exact matches only; the splitter has already upper-cased the mnemonic outside quotes.
LineKind KindOf(std::string_view mnemonic) {
  if (mnemonic == "EQU") return LineKind::Equ;
  if (mnemonic == "DEFS") return LineKind::Defs;
  if (mnemonic == "ORG") return LineKind::Org;
  if (mnemonic == "PAGE") return LineKind::Page;
  if (mnemonic == "ENT") return LineKind::Ent;
  return LineKind::Other;
}

}  // namespace

// Operands "1" and "2" become "1,2", with operand 2 back in its new state; an empty operand 2
// leaves the line and its flag untouched.
void ListingLine::JoinOperands() {
  if (operand2.text.empty()) return;
  operand1.text += ',';
  operand1.text += operand2.text;
  operand2.Reset();
  operandsJoined = true;
}

struct Listing::Storage {
  // Declared first, so that it goes after the records and the texts that point into it.
  std::shared_ptr<const SourceText> source;
  std::vector<LineRecord, LargePageAllocator<LineRecord>> records;
  // Operand 1's hex text where pass 2 reads it without evaluating again (a settled value),
  // by line, in line order.
  std::vector<std::pair<std::size_t, ListingText>> hex;
  // Lines kept whole, by line.
  std::map<std::size_t, ListingLine> whole;
};

Listing::Listing() = default;
Listing::~Listing() = default;

// The copied Storage shares the same source through its shared_ptr rather than copying the text.
Listing::Listing(const Listing& other)
    : store_(other.store_ ? std::make_unique<Storage>(*other.store_) : nullptr),
      records_(store_ ? store_->records.data() : nullptr),
      size_(other.size_) {}

Listing& Listing::operator=(const Listing& other) {
  if (this != &other) *this = Listing(other);
  return *this;
}

Listing::Listing(Listing&& other) noexcept
    : store_(std::move(other.store_)), records_(other.records_), size_(other.size_) {
  other.records_ = nullptr;
  other.size_ = 0;
}

Listing& Listing::operator=(Listing&& other) noexcept {
  if (this != &other) {
    store_ = std::move(other.store_);
    records_ = other.records_;
    size_ = other.size_;
    other.records_ = nullptr;
    other.size_ = 0;
  }
  return *this;
}

void Listing::Clear(std::shared_ptr<const SourceText> source, std::size_t lines) {
  // The old records go before the old source, whose text their labels may point into.
  store_.reset();
  records_ = nullptr;
  size_ = 0;
  // Reserving for every line lets the appends of pass 1 grow the records without moving them.
  store_ = std::make_unique<Storage>();
  store_->source = std::move(source);
  store_->records.reserve(lines);
  records_ = store_->records.data();
}

const SourceText& Listing::Source() const { return *store_->source; }

LineRecord& Listing::AppendRecord() {
  if (!store_) store_ = std::make_unique<Storage>();
  LineRecord& record = store_->records.emplace_back();
  records_ = store_->records.data();
  size_ = store_->records.size();
  return record;
}

void Listing::Resize(std::size_t lines) {
  if (!store_) store_ = std::make_unique<Storage>();
  store_->records.resize(lines);
  records_ = store_->records.data();
  size_ = store_->records.size();
}

// The label is copied into the record for the label look-ups, and the whole line is kept so that
// ReadLine returns it as given.
void Listing::Append(const ListingLine& line) {
  const std::size_t i = size_;
  AppendRecord();
  records_[i].label = line.label;
  Store(i, line);
  store_->whole.insert_or_assign(i, line);
}

// Needs record i to exist (i below size()).
void Listing::Store(std::size_t i, const ListingLine& line) {
  LineRecord& record = records_[i];
  record.address = line.address;
  record.value = line.value;
  record.size = line.size;
  record.operand1Value = line.operand1.value;
  record.operand2Value = line.operand2.value;
  std::uint8_t flags = 0;
  if (line.operand1.settled) flags |= Operand1SettledFlag;
  if (line.operand2.settled) flags |= Operand2Settled;
  if (line.operandsJoined) flags |= OperandsJoined;
  if (line.countAsNumber) flags |= CountAsNumber;
  // Encoded is set unless there is no mnemonic or the line is an EQU whose operand pass 1 settled.
  if (!line.mnemonic.empty() && !(line.operand1.settled && line.mnemonic == "EQU")) {
    flags |= Encoded;
  }
  // Kept in line order, as pass 1 stores the lines; pass 2, which makes its hex texts again,
  // adds none before a line pass 1 kept one for.
  const bool inOrder = store_->hex.empty() || store_->hex.back().first < i;
  if ((flags & Encoded) != 0 && line.operand1.settled && !line.operand1.hex.empty() &&
      (record.flags & HasHex) == 0 && inOrder) {
    flags |= HasHex;
    store_->hex.emplace_back(i, line.operand1.hex);
  } else {
    flags |= record.flags & HasHex;
  }
  record.flags = flags;
  record.kind = KindOf(line.mnemonic);
}

void Listing::KeepWhole(std::size_t i, const ListingLine& line) {
  store_->whole.insert_or_assign(i, line);
}

ListingLine Listing::Line(std::size_t i) const {
  ListingLine line;
  ReadLine(i, line);
  return line;
}

void Listing::ReadLine(std::size_t i, ListingLine& line) const {
  // Most listings keep no whole lines, so the map search is skipped.
  if (!store_->whole.empty()) {
    if (const auto kept = store_->whole.find(i); kept != store_->whole.end()) {
      line = kept->second;
      return;
    }
  }
  const LineRecord& record = records_[i];
  if (store_->source && i < static_cast<std::size_t>(store_->source->LineCount())) {
    SplitLineViewing(line, store_->source->LineView(static_cast<int>(i)));
  } else {
    ClearLine(line);
    line.label = record.label;
  }
  line.lineNumber = static_cast<std::int32_t>(i + 1);
  line.address = record.address;
  line.value = record.value;
  line.size = record.size;
  // Both flags are cleared first, so that only the stored bits set them again.
  line.operandsJoined = false;
  line.countAsNumber = false;
  if ((record.flags & OperandsJoined) != 0) line.JoinOperands();
  line.operand1.value = record.operand1Value;
  line.operand2.value = record.operand2Value;
  line.operand1.settled = (record.flags & Operand1SettledFlag) != 0;
  line.operand2.settled = (record.flags & Operand2Settled) != 0;
  if ((record.flags & CountAsNumber) != 0) {
    // The DEFS count is shown as its value, so 16 becomes "16".
    line.operand1.text = std::to_string(line.operand1.value);
    line.countAsNumber = true;
  }
  if ((record.flags & HasHex) != 0) {
    const auto& hex = store_->hex;
    // HasHex is set only when an entry for line i was added, so the lower bound lands on that
    // entry.
    const auto at = std::lower_bound(hex.begin(), hex.end(), i,
                                     [](const std::pair<std::size_t, ListingText>& entry,
                                        std::size_t line) { return entry.first < line; });
    line.operand1.hex = at->second;
  }
}
