#pragma once
// Windows-1251 <-> UTF-8, and upper-casing by Windows-1251 rules.

#include <string>
#include <string_view>

// A character Windows-1251 cannot hold becomes 0x98, a byte no classifier accepts.
constexpr char UnmappableCp1251 = static_cast<char>(0x98);

// One character; a surrogate or anything else Windows-1251 lacks gives UnmappableCp1251.
char Cp1251FromCodePoint(char32_t cp);
std::string Cp1251FromUtf8(std::string_view utf8);
std::string Utf8FromCp1251(std::string_view cp1251);
// One character as its UTF-16 code unit (every Windows-1251 character is in the basic plane);
// 0x98, which has none, gives U+FFFD as in Utf8FromCp1251.
char16_t Utf16FromCp1251(char c);
bool IsValidUtf8(std::string_view bytes);
// Where the first byte that is not part of valid UTF-8 stands, or npos when all of it is.
std::size_t FirstInvalidUtf8(std::string_view bytes);
char UpperCaseCp1251(char c);
void UpperCaseCp1251(std::string& text);
