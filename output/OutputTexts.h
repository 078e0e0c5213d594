#pragma once
// Every text the image writers give back, in one table (OutputTexts.cpp): the warnings shown
// before a file is written and the reasons an image is refused. UTF-8.

#include <initializer_list>
#include <string>
#include <string_view>

enum class OutputText {
  MainCodeCut,
  MainCodeOverlap,
  BankTooLong,
  ReturnSlotLost,
  MainCodeBelowRam,
  TapeCodeTooLong,
  LibspectrumMissing,
  LibspectrumFailed,
};

// The text of `id` with each "{}" replaced by the next of `values`.
std::string OutputMessage(OutputText id, std::initializer_list<std::string_view> values = {});
