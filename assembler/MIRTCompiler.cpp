#include "MIRTCompiler.h"

#include "Classifiers.h"
#include "CompileState.h"
#include "LabelTable.h"
#include "Messages.h"
#include "Statement.h"

MIRTCompiler::MIRTCompiler() { ResetPages(); }

bool MIRTCompiler::Compile(const SourceText& source, MessageLog& log) {
  ResetPages();
  log.Clear();
  CompileState state(log, listing_, labels_);
  state.LogMessage(MessageText(Message::CompileStarted));
  state.LogMessage(MessageText(Message::BuildingLabelTable));
  bool compiled = BuildLabelTable(source, state);
  if (compiled) {
    state.LogMessage(MessageText(Message::LabelTableBuilt));
    state.LogMessage(MessageText(Message::EncodingStarted));
    compiled = EncodeListing(state);
  }
  // What ORG set stays the origin, also when a later line failed.
  origin_ = state.origin;
  if (!compiled) return false;

  state.LogMessage(MessageText(Message::CodeBuilt));
  state.LogMessage(MessageText(Message::BuildingBinary));
  BuildPageBytes();
  for (int page = 0; page < PageCount; ++page) {
    state.LogMessage(MessageText(Message::PageLength, std::to_string(pageSize(page))));
  }
  return true;
}

bool MIRTCompiler::EncodeListing(CompileState& state) {
  for (std::size_t i = 0; i < listing_.size(); ++i) {
    state.BeginLine(static_cast<int>(i));
    ListingLine& line = listing_[i];
    const std::string hex = EncodeStatement(state, line);
    if (hex == EncodeError) {
      state.LogMessage(LineMessageText(line.lineNumber, Message::LineError));
      return false;
    }
    // Read after encoding: PAGE switches the page while it is encoded.
    pageHex_[state.currentPage] += hex;
  }
  return true;
}

void MIRTCompiler::ResetPages() {
  origin_ = 0;
  for (auto& bytes : pageBytes_) bytes.clear();
  for (auto& hex : pageHex_) hex.clear();
}

void MIRTCompiler::BuildPageBytes() {
  for (int page = 0; page < PageCount; ++page) pageBytes_[page] = BytesOfHex(pageHex_[page]);
}
