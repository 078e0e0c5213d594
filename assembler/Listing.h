#pragma once
// The listing: one record per source line, and the whole line (two Operands) the passes
// work on.
// All text is Windows-1251 bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ListingText.h"
#include "SourceSeams.h"

constexpr std::int32_t NoValue = -65537;
constexpr std::int32_t LabelMissing = -65536;
constexpr std::int32_t ValuePending = 65536;

// StatementSize's result for PAGE n.
constexpr std::int32_t PageSwitch(int page) { return -65538 - page; }

struct Operand {
  std::int32_t value = NoValue;
  bool indirect = false;
  bool indexed = false;
  // Set by an evaluation that named only numbers, $ and labels of lines before the line being
  // placed: in pass 1 that value is already final, and pass 2 takes it without evaluating
  // again (a source of long EQU chains would otherwise evaluate every link twice).
  bool settled = false;
  ListingText text;
  ListingText displacement;
  ListingText hex;

  // The text an expression is read from: d of (IX+d) and (IY+d), otherwise the operand's own.
  ListingText& ExpressionText() { return indexed && indirect ? displacement : text; }
  const ListingText& ExpressionText() const { return indexed && indirect ? displacement : text; }

  // The state a new Operand has.
  void Reset() { *this = Operand(); }
};

struct ListingLine {
  std::int32_t address = 0;
  std::int32_t value = 0;
  std::int32_t size = 0;
  std::int32_t lineNumber = 0;
  ListingText label;
  ListingText mnemonic;
  Operand operand1;
  Operand operand2;
  ListingText comment;
  // What pass 1 rewrote of the texts the splitter gave, so that the listing can split the line
  // again and have it as pass 1 left it (Listing::Line).
  bool operandsJoined = false;  // operand 2 appended to operand 1 (DEFB, DEFW)
  bool countAsNumber = false;   // operand 1's text replaced by its value (DEFS)

  // DEFB and DEFW lists are split at the first comma; both passes put them back together.
  void JoinOperands();
};

// The directives the findings and the listing file ask a line for, known without splitting it
// again.
enum class LineKind : std::uint8_t { Other, Equ, Defs, Org, Page, Ent };

// What the listing keeps of a line: its numbers and its label, which the label look-ups read.
// Its other texts are split again from the source when asked for (Listing::Line).
struct LineRecord {
  std::int32_t address = 0;
  std::int32_t value = 0;
  std::int32_t size = 0;
  std::int32_t operand1Value = NoValue;
  std::int32_t operand2Value = NoValue;
  std::uint8_t flags = 0;
  // Other also for a line pass 1 has not reached.
  LineKind kind = LineKind::Other;
  ListingText label;
};

static_assert(sizeof(LineRecord) <= 32, "a line record's size tells the assembler's memory");

// One record per source line, in source order. The passes work on one whole ListingLine at a
// time: Line splits the source line again and puts back what pass 1 made of it, so the texts
// of all lines are never held at once; the records are most of the assembler's memory.
class Listing {
 public:
  Listing();
  ~Listing();
  Listing(const Listing& other);
  Listing& operator=(const Listing& other);
  Listing(Listing&&) noexcept;
  Listing& operator=(Listing&&) noexcept;

  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  const LineRecord& operator[](std::size_t i) const noexcept { return records_[i]; }
  LineRecord& operator[](std::size_t i) noexcept { return records_[i]; }
  const LineRecord* begin() const noexcept { return records_; }
  const LineRecord* end() const noexcept { return records_ + size_; }

  // Line i as pass 1 left it (as a pass left it, for the line a failed pass stopped at), less
  // the hex texts that pass 2 makes again. Without a source, only the record's numbers and
  // label.
  ListingLine Line(std::size_t i) const;
  // Line into `line`, whose texts keep their blocks for the next line.
  void ReadLine(std::size_t i, ListingLine& line) const;
  // Whether pass 2 has anything to do with line i: neither a line without a mnemonic nor an
  // EQU whose value pass 1 settled gives bytes or changes the state.
  bool NeedsEncoding(std::size_t i) const noexcept { return (records_[i].flags & Encoded) != 0; }
  bool Operand1Settled(std::size_t i) const noexcept {
    return (records_[i].flags & Operand1SettledFlag) != 0;
  }

  // Empties the listing; its lines are the source's (SourceText::LastingText), split again
  // from it, which a split view of a line may point into.
  void Clear(std::shared_ptr<const SourceText> source, std::size_t lines);
  // Empties the listing, source and all.
  void clear() { Clear(nullptr, 0); }
  // The source the listing was made of: its lines as pass 1 read them.
  const SourceText& Source() const;
  LineRecord& AppendRecord();
  // Adds a line of its own, kept whole: a listing made without a source.
  void Append(const ListingLine& line);
  void Resize(std::size_t lines);
  // Keeps the numbers of a working line, and what Line needs to rebuild it.
  void Store(std::size_t i, const ListingLine& line);
  // Keeps line i whole, as a pass left it.
  void KeepWhole(std::size_t i, const ListingLine& line);

 private:
  static constexpr std::uint8_t Operand1SettledFlag = 1;
  static constexpr std::uint8_t Operand2Settled = 2;
  static constexpr std::uint8_t OperandsJoined = 4;
  static constexpr std::uint8_t CountAsNumber = 8;
  static constexpr std::uint8_t Encoded = 16;
  static constexpr std::uint8_t HasHex = 32;

  struct Storage;
  // The records (in 2 MB pages where the system has them, LargePages.h), the source, and what
  // Line needs besides; made by the first line.
  std::unique_ptr<Storage> store_;
  // The records' block and count, kept here so that reading a record is one step.
  LineRecord* records_ = nullptr;
  std::size_t size_ = 0;
};
