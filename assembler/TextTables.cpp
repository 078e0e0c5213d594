/*
 * Fills a table text's "{}" marks in order, in one pass over the pattern.
 */
#include "TextTables.h"

std::string FillPlaceholders(std::string_view pattern,
                             std::initializer_list<std::string_view> inserted) {
  std::string text;
  text.reserve(pattern.size());
  const std::string_view* next = inserted.begin();
  std::size_t from = 0;
  // FillPlaceholders("{} of {}", {"3"}) gives "3 of ": the first mark takes "3", the second finds
  // nothing left and is dropped.
  for (std::size_t mark; (mark = pattern.find("{}", from)) != std::string_view::npos;
       from = mark + 2) {
    text.append(pattern.substr(from, mark - from));
    if (next != inserted.end()) text.append(*next++);
  }
  text.append(pattern.substr(from));
  return text;
}
