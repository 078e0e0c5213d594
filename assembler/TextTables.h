#pragma once
// What every layer's table of texts shares: one row per value of its enum, in the enum's order,
// so a text is found by its value; and "{}" marks filled in order.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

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
