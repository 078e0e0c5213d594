#pragma once
// What every layer's table of texts shares: one TextRow per value of its enum, in the enum's
// order, so a text is found by its value; and "{}" marks filled in order.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "Cp1251.h"

// A table's row: a value of its enum and the text for it (UTF-8 in the source).
template <typename Id>
struct TextRow {
  Id id;
  std::string_view text;
};

// Whether row i names enum value i, for every row, and the rows end at `last`.
template <typename Id, std::size_t Count>
constexpr bool RowsFollowEnum(const TextRow<Id> (&rows)[Count], Id last) {
  std::size_t i = 0;
  for (const auto& [id, text] : rows) {
    if (static_cast<std::size_t>(id) != i++) return false;
  }
  return static_cast<std::size_t>(last) + 1 == i;
}

// `pattern` with each "{}" replaced by the next of `inserted`; marks beyond them are dropped.
std::string FillPlaceholders(std::string_view pattern,
                             std::initializer_list<std::string_view> inserted);

// The texts of a table in Windows-1251, the code page the core speaks, converted once per
// table.
template <const auto& Rows>
const std::array<std::string, std::size(Rows)>& Cp1251TextsOf() {
  static const auto texts = [] {
    std::array<std::string, std::size(Rows)> converted;
    std::size_t i = 0;
    for (const auto& [id, text] : Rows) converted[i++] = Cp1251FromUtf8(text);
    return converted;
  }();
  return texts;
}
