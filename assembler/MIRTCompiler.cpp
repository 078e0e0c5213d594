#include "MIRTCompiler.h"

#include <cstring>

#include "Classifiers.h"
#include "Evaluator.h"
#include "Messages.h"
#include "Statement.h"

MIRTCompiler::MIRTCompiler() { ResetPages(); }

bool MIRTCompiler::Compile(const SourceText& source, MessageLog& messageLog) {
  ResetPages();
  log = &messageLog;
  messageLog.Clear();
  LogMessage(MessageText(Message::CompileStarted));
  LogMessage(MessageText(Message::BuildingLabelTable));
  if (!BuildLabelTable(source)) return false;

  LogMessage(MessageText(Message::LabelTableBuilt));
  LogMessage(MessageText(Message::EncodingStarted));
  for (std::size_t i = 0; i < listing.size(); ++i) {
    if (i + PrefetchDistance < listing.size() && !IsSettledEqu(i + PrefetchDistance)) {
      PrefetchOperandLabels(*this, listing[i + PrefetchDistance]);
    }
    ListingLine& line = listing[i];
    const std::string hex =
        IsSettledEqu(i) ? EncodeSettledEqu(*this, line) : EncodeStatement(*this, line);
    if (hex == EncodeError) {
      LogMessage(LineMessageText(line.lineNumber, Message::LineError));
      return false;
    }
    // Read after encoding: PAGE switches the page while it is encoded.
    pageHex[currentPageHex] += hex;
  }

  LogMessage(MessageText(Message::CodeBuilt));
  LogMessage(MessageText(Message::BuildingBinary));
  BuildPageBytes();
  for (int page = 0; page < PageCount; ++page) {
    LogMessage(MessageText(Message::PageLength, std::to_string(pageSize(page))));
  }
  return true;
}

void MIRTCompiler::LogMessage(std::string_view text) {
  if (log != nullptr) log->Append(text);
}

void MIRTCompiler::ResetPages() {
  origin_ = 0;
  pageBase = 0;
  for (auto& bytes : pageBytes) bytes.clear();
  for (auto& hex : pageHex) hex.clear();
  currentPageHex = MainPage;
}

void MIRTCompiler::BuildPageBytes() {
  for (int page = 0; page < PageCount; ++page) {
    const std::string& hex = pageHex[page];
    std::vector<std::uint8_t>& bytes = pageBytes[page];
    bytes.clear();
    bytes.reserve(hex.size() / 2);
    for (std::size_t k = 0; k < hex.size() / 2; ++k) {
      bytes.push_back(static_cast<std::uint8_t>(16 * HexDigitValue(hex[2 * k]) +
                                                HexDigitValue(hex[2 * k + 1])));
    }
  }
}

namespace {

// Every label is hashed about four times (indexed, prefetched, looked up), so this takes a
// label eight characters at a time, with one multiplication for each eight, where hashing
// character by character had been a tenth of the work. Shorter pieces are read as two
// overlapping halves, which together with the length tell every piece apart. The finish
// (MurmurHash3's) spreads every character over all bits: the low bits choose the slot, the
// high ones are the tag.
std::uint64_t LabelHash(std::string_view name) {
  constexpr std::uint64_t Golden = 0x9E3779B97F4A7C15ULL;
  const char* p = name.data();
  std::size_t left = name.size();
  std::uint64_t hash = left * Golden;
  for (; left >= 8; p += 8, left -= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    hash = (hash ^ word) * Golden;
    hash ^= hash >> 29;
  }
  std::uint64_t word = 0;
  if (left >= 4) {
    std::uint32_t head, tail;
    std::memcpy(&head, p, 4);
    std::memcpy(&tail, p + left - 4, 4);
    word = head | static_cast<std::uint64_t>(tail) << 32;
  } else if (left > 0) {
    word = static_cast<std::uint8_t>(p[0]) |
           static_cast<std::uint64_t>(static_cast<std::uint8_t>(p[left / 2])) << 8 |
           static_cast<std::uint64_t>(static_cast<std::uint8_t>(p[left - 1])) << 16;
  }
  hash ^= word;
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCDULL;
  hash ^= hash >> 33;
  hash *= 0xC4CEB9FE1A85EC53ULL;
  hash ^= hash >> 33;
  return hash;
}

std::uint32_t HashTag(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

}  // namespace

void MIRTCompiler::IndexLabels() {
  std::size_t labels = 0;
  for (const ListingLine& line : listing) labels += line.label.empty() ? 0 : 1;
  ClearLabelIndex(labels);
  const int count = static_cast<int>(listing.size());
  for (int i = 0; i < count; ++i) {
    if (i + PrefetchDistance < count) PrefetchLabel(listing[i + PrefetchDistance].label);
    IndexLabel(i);
  }
}

void MIRTCompiler::ClearLabelIndex(std::size_t labels) {
  std::size_t size = 16;
  // At most two thirds full: probes stay short, and as the tags spare a visit to the listing
  // for most slots passed, they cost little.
  while (size < labels + labels / 2) size *= 2;
  labelSlots.assign(size, LabelSlot{});
}

void MIRTCompiler::IndexLabel(int i) {
  const ListingText& label = listing[i].label;
  if (label.empty()) return;
  const std::size_t mask = labelSlots.size() - 1;
  const std::uint64_t hash = LabelHash(label);
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    LabelSlot& entry = labelSlots[slot];
    if (entry.line < 0) {
      entry = {i, HashTag(hash)};
      return;
    }
    // The first line bearing the label counts.
    if (entry.hashTag == HashTag(hash) && listing[entry.line].label == label) return;
  }
}

void MIRTCompiler::PrefetchLabel(std::string_view name) const {
  if (name.empty() || labelSlots.empty()) return;
  __builtin_prefetch(&labelSlots[LabelHash(name) & (labelSlots.size() - 1)]);
}

int MIRTCompiler::LabelLine(std::string_view name) const {
  if (name.empty() || labelSlots.empty()) return -1;
  const std::size_t mask = labelSlots.size() - 1;
  const std::uint64_t hash = LabelHash(name);
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const LabelSlot& entry = labelSlots[slot];
    // A listing cut short since it was indexed has lost that line.
    if (entry.line < 0 || static_cast<std::size_t>(entry.line) >= listing.size()) return -1;
    if (entry.hashTag == HashTag(hash) && listing[entry.line].label == name) return entry.line;
  }
}
