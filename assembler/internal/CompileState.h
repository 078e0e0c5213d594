#pragma once
// The state of one compile: what the passes and the statements read and change as they go.
// Compile makes it and hands it to every step; it ends with Compile, and with it every
// reference it holds.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "LabelIndex.h"
#include "Listing.h"
#include "Messages.h"
#include "Pages.h"
#include "SourceSeams.h"

struct CompileState {
  CompileState(MessageLog& log, Listing& listing, LabelIndex& labels)
      : log(log), listing(listing), labels(labels) {}

  // A message about the line being placed or encoded.
  void LogMessage(std::string_view text) {
    log.Append(text);
    lineMessages.emplace_back(text);
  }
  // A step of the compile, which belongs to no line.
  void LogProgress(std::string_view text) { log.Append(text); }
  // Ends the line's failure with "Строка N: " and `closing`, and remembers N.
  void FailLine(const ListingLine& line, Message closing);
  // A pass reaches listing line i.
  void BeginLine(int i);
  // Index of the first listing line bearing the label, or -1.
  int LabelLine(std::string_view name) const { return labels.Find(listing, name); }

  MessageLog& log;
  // The listing is also the label table: a label's value is the value of its line.
  Listing& listing;
  LabelIndex& labels;
  // Set by ORG (pass 1 and pass 2).
  std::int32_t origin = 0;
  // What pass 1 adds to the current page's counter: origin on page 2, #C000 on the others.
  std::int32_t pageBase = 0;
  // The statement being sized or encoded: its listing index, and its address (the value of $).
  int currentLine = 0;
  std::int32_t currentAddress = 0;
  // The page whose hex text receives pass 2's statements; PAGE changes it while encoded.
  int currentPage = MainPage;
  // What the line being placed or encoded has logged: when it fails, the failure's messages.
  // A line logs without failing too (a label not defined yet in pass 1, in ENT in pass 2).
  std::vector<std::string> lineMessages;
  // The number of the line a pass stopped at; 0 while none has.
  std::int32_t failedLine = 0;
};
