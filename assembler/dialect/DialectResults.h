#pragma once
// What a pasmo or sjasmplus assembly leaves besides its bytes: the messages with their file
// and line, the lines' listing records, the files its SAVE directives ask for.

#include <cstdint>
#include <string>
#include <vector>

#include "DialectSymbols.h"

struct Diagnostic {
  SourceLocation where;
  std::string text;  // Windows-1251
  bool warning = false;
};

// One record per line assembled, including each line of a macro or a repetition.
struct ListingRecord {
  SourceLocation where;
  std::int32_t address = 0;     // $ at the line's start
  std::uint32_t rawOffset = 0;  // where the line's bytes start in the raw output
  std::uint32_t length = 0;
  bool expanded = false;  // a line of a macro or a repetition
};

enum class SaveKind { Snapshot, Binary, EmptyTape, TapeCode, TapeBasic, TapeHeadless };

struct SaveRequest {
  SaveKind kind = SaveKind::Binary;
  std::string path;  // inside the main source's folder
  std::string name;  // a tape header's name
  std::int64_t start = 0;
  std::int64_t length = 0;
  // A tape header's two parameters, and the data block's flag byte.
  std::int64_t parameter1 = 0;
  std::int64_t parameter2 = 0;
  std::int64_t flag = 0xFF;
  std::vector<std::uint8_t> bytes;  // SAVEBIN and SAVETAP: the memory they save
  SourceLocation where;
};
