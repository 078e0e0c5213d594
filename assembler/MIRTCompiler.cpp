#include "MIRTCompiler.h"

#include <utility>

#include "Classifiers.h"
#include "CompileState.h"
#include "LabelTable.h"
#include "Messages.h"
#include "Statement.h"

MIRTCompiler::MIRTCompiler() { ResetPages(); }

bool MIRTCompiler::Compile(const SourceText& source, MessageLog& log) {
  ResetPages();
  lineBytes_.clear();
  failedLine_ = 0;
  failureMessages_.clear();
  log.Clear();
  CompileState state(log, listing_, labels_);
  // The new source is held before the old listing goes, which may point into the old one.
  std::shared_ptr<const void> lasting = source.LastingText();
  state.viewSource = lasting != nullptr;
  state.LogProgress(MessageText(Message::CompileStarted));
  state.LogProgress(MessageText(Message::BuildingLabelTable));
  bool compiled = BuildLabelTable(source, state);
  listingSource_ = std::move(lasting);
  if (compiled) {
    state.LogProgress(MessageText(Message::LabelTableBuilt));
    state.LogProgress(MessageText(Message::EncodingStarted));
    compiled = EncodeListing(state);
  }
  // What ORG set stays the origin, also when a later line failed.
  origin_ = state.origin;
  if (!compiled) {
    failedLine_ = state.failedLine;
    failureMessages_ = std::move(state.lineMessages);
    return false;
  }

  state.LogProgress(MessageText(Message::CodeBuilt));
  state.LogProgress(MessageText(Message::BuildingBinary));
  BuildPageBytes();
  for (int page = 0; page < PageCount; ++page) {
    state.LogProgress(MessageText(Message::PageLength, std::to_string(pageSize(page))));
  }
  return true;
}

bool MIRTCompiler::EncodeListing(CompileState& state) {
  lineBytes_.reserve(listing_.size());
  for (std::size_t i = 0; i < listing_.size(); ++i) {
    state.BeginLine(static_cast<int>(i));
    ListingLine& line = listing_[i];
    const std::string hex = EncodeStatement(state, line);
    if (hex == EncodeError) {
      state.FailLine(line, Message::LineError);
      return false;
    }
    // Read after encoding: PAGE switches the page while it is encoded.
    std::string& pageHex = pageHex_[state.currentPage];
    LineBytes& bytes = lineBytes_.emplace_back();
    bytes.offset = static_cast<std::uint32_t>(pageHex.size() / 2);
    bytes.page = static_cast<std::uint32_t>(state.currentPage);
    bytes.length = static_cast<std::uint32_t>(hex.size() / 2);
    pageHex += hex;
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
