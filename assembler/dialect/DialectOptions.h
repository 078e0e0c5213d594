#pragma once
// What the command line or the options window chose for a pasmo or sjasmplus assembly.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Dialect.h"

struct DialectOptions {
  Dialect dialect = Dialect::Pasmo;
  // Searched in order after the including file's own folder.
  std::vector<std::string> includeFolders;
  // NAME and the text of its value ("1" when none was given).
  std::vector<std::pair<std::string, std::string>> defines;
  // pasmo --alocal: _name is local to the last label that does not start with _.
  bool autoLocals = false;
  // sjasmplus --nofakes: LD HL,BC and the other fake instructions are refused.
  bool fakes = true;
  // Bounds on one pass: lines assembled (macros and repetitions count each line they make)
  // and bytes made. Far above any Spectrum program; a fuzzer sets them lower.
  std::int64_t lineBudget = 10'000'000;
  std::int64_t outputBudget = 16 * 1024 * 1024;
};
