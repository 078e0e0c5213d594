#pragma once
// Mnemonics, registers, directives and word operators are read in any letter case.

#include <string>
#include <string_view>

constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Whether `word` spells `capitals` in any letter case.
constexpr bool SameWord(std::string_view word, std::string_view capitals) {
  if (word.size() != capitals.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (AsciiUpper(word[i]) != capitals[i]) return false;
  }
  return true;
}

inline std::string UpperWord(std::string_view word) {
  std::string upper(word);
  for (char& c : upper) c = AsciiUpper(c);
  return upper;
}
