/*
 * Maps an operand word to a Z80 register, register pair or condition name, in any letter case, and
 * returns Z80Name::None when nothing matches. The overload that takes a dialect first tries
 * sjasmplus's two-letter spellings of the index-register halves, then falls back to the common
 * table.
 */
#include "Z80Operand.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace {

// clang-format off
constexpr std::array<std::pair<std::string_view, Z80Name>, 29> Names = {{
    {"A", Z80Name::A},     {"B", Z80Name::B},     {"C", Z80Name::C},     {"D", Z80Name::D},
    {"E", Z80Name::E},     {"H", Z80Name::H},     {"L", Z80Name::L},     {"I", Z80Name::I},
    {"R", Z80Name::R},     {"F", Z80Name::F},     {"IXH", Z80Name::IXH}, {"IXL", Z80Name::IXL},
    {"IYH", Z80Name::IYH}, {"IYL", Z80Name::IYL}, {"AF", Z80Name::AF},   {"AF'", Z80Name::AFAlt},
    {"BC", Z80Name::BC},   {"DE", Z80Name::DE},   {"HL", Z80Name::HL},   {"SP", Z80Name::SP},
    {"IX", Z80Name::IX},   {"IY", Z80Name::IY},   {"NZ", Z80Name::NZ},   {"Z", Z80Name::Z},
    {"NC", Z80Name::NC},   {"PO", Z80Name::PO},   {"PE", Z80Name::PE},   {"P", Z80Name::P},
    {"M", Z80Name::M},
}};
// These spellings are checked only for sjasmplus and only as whole words. A word matches if it is
// all lowercase or all uppercase, so "hx" and "HX" match but "Hx" falls through to the common
// table and fails there.
constexpr std::array<std::pair<std::string_view, Z80Name>, 8> SjasmplusHalves = {{
    {"hx", Z80Name::IXH}, {"xh", Z80Name::IXH}, {"lx", Z80Name::IXL}, {"xl", Z80Name::IXL},
    {"hy", Z80Name::IYH}, {"yh", Z80Name::IYH}, {"ly", Z80Name::IYL}, {"yl", Z80Name::IYL},
}};
// clang-format on

}  // namespace

Z80Name Z80NameOf(std::string_view word) {
  // No entry in Names is longer than three characters ("AF'" is the longest), so a longer word
  // cannot match and needs no uppercase copy.
  if (word.empty() || word.size() > 3) return Z80Name::None;
  std::string upper(word);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const auto& [text, name] : Names) {
    if (text == upper) return name;
  }
  return Z80Name::None;
}

Z80Name Z80NameOf(Dialect dialect, std::string_view word) {
  if (dialect == Dialect::Sjasmplus && word.size() == 2) {
    for (const auto& [text, name] : SjasmplusHalves) {
      const bool lower = word == text;
      // Each letter of the table entry is uppercased and compared with the word as written. A
      // mixed-case word therefore matches neither the lower test nor the upper test.
      const bool upper = std::toupper(static_cast<unsigned char>(text[0])) == word[0] &&
                         std::toupper(static_cast<unsigned char>(text[1])) == word[1];
      if (lower || upper) return name;
    }
  }
  return Z80NameOf(word);
}
