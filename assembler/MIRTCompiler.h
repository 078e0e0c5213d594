#pragma once
// The assembler object: listing, eight memory pages and the two-pass driver.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "LargePages.h"
#include "Listing.h"
#include "SourceSeams.h"

constexpr int PageCount = 8;
// Page 2 holds the main program at ORG; every other page is addressed from #C000.
constexpr int MainPage = 2;
constexpr std::int32_t BankWindow = 0xC000;

class Compiler {
 public:
  virtual ~Compiler() = default;
  virtual bool Compile(const SourceText& source, MessageLog& log) = 0;

  std::int32_t origin() const { return origin_; }
  int pageSize(int n) const { return static_cast<int>(pageBytes[n].size()); }
  // No bounds check, as for the writers' contract: the caller keeps n in 0..7 and i below
  // pageSize(n).
  std::uint8_t pageByte(int n, int i) const { return pageBytes[n][i]; }

  // The `origin` field; named apart from its accessor.
  std::int32_t origin_ = 0;
  std::int32_t pageBase = 0;
  MessageLog* log = nullptr;
  std::array<std::vector<std::uint8_t>, PageCount> pageBytes;
  // Its own allocator only gives a large listing 2 MB pages (LargePages.h).
  std::vector<ListingLine, LargePageAllocator<ListingLine>> listing;
};

class MIRTCompiler : public Compiler {
 public:
  MIRTCompiler();
  bool Compile(const SourceText& source, MessageLog& log) override;

  void LogMessage(std::string_view text);
  void ResetPages();
  void BuildPageBytes();
  // Pass 1: splits the source into the listing and gives every line its address, value and size.
  bool BuildLabelTable(const SourceText& source);

  // Rebuilds labelSlots from the listing's labels.
  void IndexLabels();
  // Empties labelSlots, sized for up to `labels` labels.
  void ClearLabelIndex(std::size_t labels);
  // Enters the label of listing line i, unless an earlier line bears it.
  void IndexLabel(int i);
  // The index of a large source does not stay in the cache, and looking a label up then waits
  // for memory most of the time. The passes call this PrefetchDistance lines ahead, so the
  // slot where the look-up of `name` begins is loaded by the time it is needed.
  void PrefetchLabel(std::string_view name) const;
  static constexpr int PrefetchDistance = 8;
  // Whether line i is settled in pass 1 and can be encoded by EncodeSettledEqu.
  bool IsSettledEqu(std::size_t i) const { return i < settledEqu.size() && settledEqu[i]; }
  // Index of the first listing line bearing the label, or -1.
  int LabelLine(std::string_view name) const;

  std::int32_t currentAddress = 0;
  // Index into pageHex of the page that receives encoded statements.
  int currentPageHex = MainPage;
  std::array<std::string, PageCount> pageHex;

  // Label -> index of the first listing line bearing it; filled when the listing is split.
  // An open-addressing table (a power of two in size) of line indices: the names stay in the
  // listing alone, so a source of half a million labels is not held twice. Each slot keeps
  // part of its label's hash, so a look-up reads only the listing line that likely matches.
  struct LabelSlot {
    std::int32_t line = -1;  // -1: free
    std::uint32_t hashTag = 0;
  };
  std::vector<LabelSlot, LargePageAllocator<LabelSlot>> labelSlots;

  // For each listing line, set by pass 1 when it is an EQU line whose expression named only
  // labels of earlier lines: its value is then final, and pass 2 need not evaluate it again.
  // In a source of long EQU chains that second evaluation was a sixth of the work.
  std::vector<bool> settledEqu;
};
