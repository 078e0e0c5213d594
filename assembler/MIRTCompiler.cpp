#include "MIRTCompiler.h"

#include "Classifiers.h"
#include "LargePages.h"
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
  for (ListingLine& line : listing) {
    const std::string hex = EncodeStatement(*this, line);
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

// FNV-1a: labels are short, and this is quick on them and spreads them well enough.
std::size_t LabelHash(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : name) {
    hash = (hash ^ static_cast<std::uint8_t>(c)) * 1099511628211ULL;
  }
  return static_cast<std::size_t>(hash);
}

}  // namespace

void MIRTCompiler::IndexLabels() {
  std::size_t labels = 0;
  for (const ListingLine& line : listing) labels += line.label.empty() ? 0 : 1;
  ClearLabelIndex(labels);
  for (int i = 0; i < static_cast<int>(listing.size()); ++i) IndexLabel(i);
}

void MIRTCompiler::ClearLabelIndex(std::size_t labels) {
  std::size_t size = 16;
  while (size < 2 * labels) size *= 2;  // at most half full keeps the probes short
  labelSlots.clear();
  labelSlots.reserve(size);
  AdviseLargePages(labelSlots.data(), size * sizeof(std::int32_t));
  labelSlots.assign(size, -1);
}

void MIRTCompiler::IndexLabel(int i) {
  const std::string& label = listing[i].label;
  if (label.empty()) return;
  const std::size_t mask = labelSlots.size() - 1;
  for (std::size_t slot = LabelHash(label) & mask;; slot = (slot + 1) & mask) {
    const std::int32_t line = labelSlots[slot];
    if (line < 0) {
      labelSlots[slot] = i;
      return;
    }
    if (listing[line].label == label) return;  // the first line bearing it counts
  }
}

int MIRTCompiler::LabelLine(std::string_view name) const {
  if (name.empty() || labelSlots.empty()) return -1;
  const std::size_t mask = labelSlots.size() - 1;
  for (std::size_t slot = LabelHash(name) & mask;; slot = (slot + 1) & mask) {
    const std::int32_t line = labelSlots[slot];
    // A listing cut short since it was indexed has lost that line.
    if (line < 0 || static_cast<std::size_t>(line) >= listing.size()) return -1;
    if (listing[line].label == name) return line;
  }
}
