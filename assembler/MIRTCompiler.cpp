#include "MIRTCompiler.h"

#include "Classifiers.h"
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

void MIRTCompiler::IndexLabels() {
  labelIndex.clear();
  labelIndex.reserve(listing.size());
  for (int i = 0; i < static_cast<int>(listing.size()); ++i) {
    if (!listing[i].label.empty()) labelIndex.try_emplace(listing[i].label, i);
  }
}

int MIRTCompiler::LabelLine(std::string_view name) const {
  if (name.empty()) return -1;
  // The map is keyed by std::string; one reused key keeps the look-up free of allocations.
  thread_local std::string key;
  key.assign(name);
  const auto found = labelIndex.find(key);
  return found == labelIndex.end() ? -1 : found->second;
}
