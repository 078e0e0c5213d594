#pragma once
// Look-ups by name in the assembler's tables (operand names, directives, mnemonics) compare
// one number per row instead of texts.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

// A text of up to seven bytes and its length packed into one number. A longer text packs to a
// number that no table holds.
constexpr std::uint64_t PackedText(std::string_view text) {
  if (text.size() > 7) return ~std::uint64_t{0};
  std::uint64_t key = std::uint64_t{text.size()} << 56;
  for (std::size_t i = 0; i < text.size(); ++i) {
    key |= std::uint64_t{static_cast<std::uint8_t>(text[i])} << (8 * i);
  }
  return key;
}

static_assert(PackedText("A") != PackedText(std::string_view("A\0", 2)), "the length counts");
static_assert(PackedText("ABCDEFGH") == PackedText("ABCDEFGHI"), "too long for any table");

// The rows of a table, found by their names.
template <std::size_t N>
struct PackedNameIndex {
  // The index of the row named `text`, or -1.
  constexpr int Find(std::string_view text) const {
    const std::uint64_t key = PackedText(text);
    const auto it = std::lower_bound(keys.begin(), keys.end(), std::pair{key, std::size_t{0}});
    return it != keys.end() && it->first == key ? static_cast<int>(it->second) : -1;
  }

  std::array<std::pair<std::uint64_t, std::size_t>, N> keys;  // sorted
};

// Indexes the rows by the name `nameOf` gives each; every name must be at most seven bytes.
template <typename Row, std::size_t N, typename NameOfRow>
constexpr PackedNameIndex<N> IndexByName(const std::array<Row, N>& rows, NameOfRow nameOf) {
  PackedNameIndex<N> index{};
  for (std::size_t i = 0; i < N; ++i) index.keys[i] = {PackedText(nameOf(rows[i])), i};
  std::sort(index.keys.begin(), index.keys.end());
  return index;
}
