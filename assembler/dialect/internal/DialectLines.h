#pragma once
// The lines a pasmo or sjasmplus assembly walks and where it keeps them: each file's lines, a
// macro's body, and the listing records. A large source has hundreds of thousands of each, so
// they are held in large pages (LargePages.h).

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DialectAssembler.h"
#include "LargePages.h"

struct DialectAssembler::Line {
  std::string_view text;
  SourceLocation where;
};

struct DialectAssembler::Lines : std::vector<Line, LargePageAllocator<Line>> {};

struct DialectAssembler::Macro {
  std::string name;
  std::vector<std::string> parameters;
  Lines body;
  SourceLocation where;
};

struct DialectAssembler::File {
  std::string path;
  std::unique_ptr<SourceLines> text;
  Lines lines;
};

struct DialectAssembler::Storage {
  std::deque<File> files;
  std::vector<ListingRecord, LargePageAllocator<ListingRecord>> listing;
};
