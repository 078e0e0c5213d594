#pragma once
// What every layer's table of texts shares: one row per value of its enum, in the enum's order,
// so a text is found by its value; and "{}" marks filled in order.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "Cp1251.h"

// Whether row i names enum value i, for every row, and the rows end at `last`. Each row is an
// {id, text} pair or a struct of those two.
template <typename Rows, typename Id>
constexpr bool RowsFollowEnum(const Rows& rows, Id last) {
  std::size_t i = 0;
  for (const auto& [id, text] : rows) {
    if (static_cast<std::size_t>(id) != i++) return false;
  }
  return static_cast<std::size_t>(last) + 1 == i;
}

// `pattern` with each "{}" replaced by the next of `inserted`; marks beyond them are dropped.
std::string FillPlaceholders(std::string_view pattern,
                             std::initializer_list<std::string_view> inserted);

// The texts of a table of {id, UTF-8 text} rows in Windows-1251, the code page the core speaks,
// converted once per table.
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
