/*
 * Runs a compile in two passes. BuildLabelTable fills the listing and the labels. EncodeListing
 * then turns each line that needs encoding into hex text and appends it to the page in use at that
 * moment, recording each line's page, byte offset and length. The per-page hex strings become
 * bytes only after both passes succeed. Compile clears the previous results first; a failure keeps
 * the failing line's number and messages, and still keeps the origin reached.
 */
#include "MIRTCompiler.h"

#include <utility>

#include "Classifiers.h"
#include "CompileState.h"
#include "LabelTable.h"
#include "LineWindow.h"
#include "Messages.h"
#include "Statement.h"

// Resetting here means the page accessors read empty pages and origin 0 even before the first
// compile.
MIRTCompiler::MIRTCompiler() { ResetPages(); }

bool MIRTCompiler::Compile(const SourceText& source, MessageLog& log) {
  ResetPages();
  lineBytes_.clear();
  failedLine_ = 0;
  failureMessages_.clear();
  log.Clear();
  CompileState state(log, listing_, labels_);
  state.LogProgress(MessageText(Message::CompileStarted));
  state.LogProgress(MessageText(Message::BuildingLabelTable));
  bool compiled = BuildLabelTable(source, state);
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
  // The window gets a loader that reads a listing line only when that line needs encoding, and
  // reports false for any other line.
  LineWindow window(state, listing_.size(), [this](std::size_t j, ListingLine& line) {
    if (!listing_.NeedsEncoding(j)) return false;
    listing_.ReadLine(j, line);
    return true;
  });
  for (std::size_t i = 0; i < listing_.size(); ++i) {
    state.BeginLine(static_cast<int>(i));
    ListingLine& line = window.Reach(i);
    std::string hex;
    if (listing_.NeedsEncoding(i)) {
      hex = EncodeStatement(state, line);
      listing_.Store(i, line);
      // The encoded line is stored before the check, so the listing holds what was made of the
      // failing line; returning here leaves lineBytes_ shorter than the listing.
      if (hex == EncodeError) {
        listing_.KeepWhole(i, line);
        state.FailLine(line, Message::LineError);
        return false;
      }
    } else {
      // A line with nothing to encode still moves the address to its recorded one; its hex stays
      // empty, so its record has length 0.
      state.currentAddress = listing_[i].address;
    }
    // Read after encoding: PAGE switches the page while it is encoded.
    std::string& pageHex = pageHex_[state.currentPage];
    LineBytes& bytes = lineBytes_.emplace_back();
    // Offsets are in bytes, two hex characters each: after a page text of "3E01C9" (6 characters),
    // the next line starts at offset 3.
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
  // Runs only after a successful pass 2, so a failed compile leaves every page's bytes empty from
  // ResetPages.
  for (int page = 0; page < PageCount; ++page) pageBytes_[page] = BytesOfHex(pageHex_[page]);
}
