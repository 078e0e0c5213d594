/*
 * Maps the three dialects to their names and back.
 */
#include "Dialect.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<Dialect, std::string_view>, 3> Names = {{
    {Dialect::Classic, "classic"},
    {Dialect::Pasmo, "pasmo"},
    {Dialect::Sjasmplus, "sjasmplus"},
}};

}  // namespace

std::optional<Dialect> DialectByName(std::string_view name) {
  // A linear search with an exact comparison, so case matters: "Pasmo" gives nothing.
  for (const auto& [dialect, text] : Names) {
    if (text == name) return dialect;
  }
  return std::nullopt;
}

std::string_view DialectName(Dialect dialect) {
  // Indexed by the enum's value, so Names must keep the enum's order: Classic 0, Pasmo 1,
  // Sjasmplus 2.
  return Names[static_cast<std::size_t>(dialect)].second;
}
