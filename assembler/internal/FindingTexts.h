#pragma once
// Every text of the compile's findings (CompileFindings.h), in one table. They never enter the
// log; like the log's, they are returned in Windows-1251.

#include <initializer_list>
#include <string>
#include <string_view>

enum class FindingText {
  // Warnings.
  DuplicateLabel,           // the label, its first line, that line's value
  DuplicateLabelOtherCase,  // the label, its first line, the first spelling, that line's value
  ForwardLabelInEqu,        // the label, its line, its address, the EQU's label, pass 1's
                            // value, the real value
  ForwardLabelInDefs,       // the label, its line, its address, pass 1's count, the real count
  ForwardLabelInDefsPass1,  // the label, its line
  OrgAfterCode,             // page 2's bytes so far, the address page 2 loads at
  LabelsMoved,              // the list of labels
  LabelMoved,               // the label, its address, where its bytes are
  MoreLabelsMoved,          // how many more
  EntNotStart,              // the start address
  EntLabelMissing,          // the label, the start address
  PageWrittenByNone,        // the page, its byte count
  MainPagePastEnd,          // the origin, page 2's length, the address its end would have
  // Hints: why a failed line failed, when the log does not say.
  ByteOutOfRange,    // the value
  WordOutOfRange,    // the value
  NoSuchOperands,    // the mnemonic, the operands
  ListHoldsName,     // DEFB or DEFW, the item
  NumberReadAsName,  // the operand term, how the number is written here
};

// The text in Windows-1251, with each "{}" replaced by the next of `inserted`.
std::string FindingMessage(FindingText text, std::initializer_list<std::string_view> inserted = {});
