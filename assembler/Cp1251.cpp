/*
 * Converts text between Windows-1251 and Unicode: UTF-8 in both directions and single bytes to
 * UTF-16, with UTF-8 validation and 1251 upper-casing alongside. HighHalf maps bytes 0x80..0xFF to
 * code points and is searched in reverse for encoding. DecodeUtf8 is the one strict decoder behind
 * both conversion and validation. Characters with no counterpart become UnmappableCp1251 on the
 * way into 1251 and U+FFFD on the way out.
 */
#include "Cp1251.h"

#include <array>
#include <cstdint>

namespace {

constexpr char32_t Undefined = 0;

// Unicode code points of bytes 0x80..0xFF; 0x98 has none.
constexpr std::array<char32_t, 128> HighHalf = {
    0x0402,    0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC,    0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452,    0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    Undefined, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0,    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401,    0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0,    0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451,    0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410,    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418,    0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420,    0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428,    0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430,    0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438,    0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440,    0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448,    0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

// Lower-case letters of the upper half and their capitals, as the Windows ANSI rules pair them.
constexpr std::array<std::array<std::uint8_t, 2>, 15> HighCasePairs = {{
    {0x90, 0x80},
    {0x83, 0x81},
    {0x9A, 0x8A},
    {0x9C, 0x8C},
    {0x9D, 0x8D},
    {0x9E, 0x8E},
    {0x9F, 0x8F},
    {0xA2, 0xA1},
    {0xBC, 0xA3},
    {0xB4, 0xA5},
    {0xB8, 0xA8},
    {0xBA, 0xAA},
    {0xBF, 0xAF},
    {0xB3, 0xB2},
    {0xBE, 0xBD},
}};

constexpr std::array<char, 256> MakeUpperTable() {
  std::array<char, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<char>(b);
  for (int b = 'a'; b <= 'z'; ++b) table[b] = static_cast<char>(b - 'a' + 'A');
  // The table is built at compile time: identity first, then ASCII letters, then 0xE0..0xFF
  // shifted down by 0x20 to 0xC0..0xDF, then the upper-half pairs. No pair overwrites an entry the
  // earlier steps changed.
  for (int b = 0xE0; b <= 0xFF; ++b) table[b] = static_cast<char>(b - 0x20);
  for (const auto& pair : HighCasePairs) table[pair[0]] = static_cast<char>(pair[1]);
  return table;
}

constexpr std::array<char, 256> UpperTable = MakeUpperTable();

void AppendUtf8(std::string& out, char32_t cp) {
  // Writes at most three bytes, which is enough for every HighHalf entry and for U+FFFD, all below
  // U+10000.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one strictly valid UTF-8 sequence at `pos`: its length, or 0 when it is not valid.
std::size_t DecodeUtf8(std::string_view bytes, std::size_t pos, char32_t& cp) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  // Requires pos < bytes.size(), which every calling loop ensures.
  const std::uint8_t lead = byte(pos);
  if (lead < 0x80) {
    cp = lead;
    return 1;
  }
  std::size_t length;
  char32_t minimum;
  // Lead bytes 0xC0 and 0xC1 could only start overlong forms, and 0xF5 and above lie past
  // U+10FFFF. Those fall to the final branch and are refused, as are stray continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, minimum = 0x80, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, minimum = 0x800, cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, minimum = 0x10000, cp = lead & 0x07;
  } else {
    return 0;
  }
  if (pos + length > bytes.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const std::uint8_t next = byte(pos + i);
    if ((next & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six payload bits: D0 90 gives (0x10 << 6) | 0x10 = U+0410.
    cp = (cp << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
  if (cp < minimum || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
  return length;
}

}  // namespace

char Cp1251FromCodePoint(char32_t cp) {
  if (cp < 0x80) return static_cast<char>(cp);
  // The 64 basic Cyrillic letters are contiguous in both encodings, so U+0410..U+044F map by
  // offset to 0xC0..0xFF.
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<char>(cp - 0x0410 + 0xC0);
  // Only the first 64 entries need searching, since the rest are the letters handled above. U+0401
  // is entry 0x28 and gives 0xA8, and the Undefined test keeps the empty slot at 0x98 from
  // matching.
  for (std::size_t i = 0; i < 0x40; ++i) {
    if (HighHalf[i] == cp && cp != Undefined) return static_cast<char>(0x80 + i);
  }
  return UnmappableCp1251;
}

std::string Cp1251FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = 0;
    const std::size_t length = DecodeUtf8(utf8, pos, cp);
    // An invalid byte becomes one unmappable character and decoding resumes at the next byte, so
    // the output never has more bytes than the input.
    if (length == 0) {
      out += UnmappableCp1251;
      ++pos;
    } else {
      out += Cp1251FromCodePoint(cp);
      pos += length;
    }
  }
  return out;
}

char16_t Utf16FromCp1251(char c) {
  const auto b = static_cast<std::uint8_t>(c);
  if (b < 0x80) return b;
  const char32_t cp = HighHalf[b - 0x80];
  // Byte 0x98 has no code point and comes out as U+FFFD.
  return static_cast<char16_t>(cp == Undefined ? char32_t{0xFFFD} : cp);
}

std::string Utf8FromCp1251(std::string_view cp1251) {
  std::string out;
  out.reserve(cp1251.size() * 2);
  for (const char c : cp1251) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b < 0x80) {
      out += c;
    } else {
      const char32_t cp = HighHalf[b - 0x80];
      // Byte 0x98 becomes U+FFFD here as well, encoded as three bytes.
      AppendUtf8(out, cp == Undefined ? char32_t{0xFFFD} : cp);
    }
  }
  return out;
}

bool IsValidUtf8(std::string_view bytes) { return FirstInvalidUtf8(bytes) == bytes.npos; }

std::size_t FirstInvalidUtf8(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    char32_t cp = 0;
    const std::size_t length = DecodeUtf8(bytes, pos, cp);
    // Returns the offset of the first byte whose sequence fails to decode, or npos when every
    // sequence is valid, which includes an empty input.
    if (length == 0) return pos;
    pos += length;
  }
  return bytes.npos;
}

char UpperCaseCp1251(char c) { return UpperTable[static_cast<std::uint8_t>(c)]; }

void UpperCaseCp1251(std::string& text) {
  // Upper-cases in place, byte by byte, through the same table.
  for (char& c : text) c = UpperCaseCp1251(c);
}
