#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "SourceDecoding.h"

namespace {

using Lines = std::vector<std::string>;

const std::string Bom = "\xEF\xBB\xBF";

Lines LinesOf(const SourceLines& source) {
  Lines lines;
  for (int i = 0; i < source.LineCount(); ++i) lines.emplace_back(source.LineView(i));
  return lines;
}

TEST(SourceLinesTest, SplitsAsTheEditorHoldsALoadedFile) {
  const struct {
    std::string text;
    Lines lines;
    std::string withLf;  // the text as the editor is given it
  } cases[] = {
      {"", {}, ""},
      {"A", {"A"}, "A"},
      {"A\r\n", {"A"}, "A\n"},
      {"A\n", {"A"}, "A\n"},
      {"A\r", {"A"}, "A\n"},
      {"A\r\nB", {"A", "B"}, "A\nB"},
      {"A\r\n\r\n", {"A", ""}, "A\n\n"},
      {"A\n\r\n", {"A", ""}, "A\n\n"},
      {"\n", {""}, "\n"},
      {"\r\n\r\n", {"", ""}, "\n\n"},
      {"A\rB\nC\r\nD", {"A", "B", "C", "D"}, "A\nB\nC\nD"},
      {"A\n\rB", {"A", "", "B"}, "A\n\nB"},  // LF CR is two line ends
      {"A\r\r\nB", {"A", "", "B"}, "A\n\nB"},
      {std::string("A\0B\nC", 5), {std::string("A\0B", 3), "C"}, std::string("A\0B\nC", 5)},
      {std::string("\0\n", 2), {std::string(1, '\0')}, std::string("\0\n", 2)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LinesOf(SourceLines(c.text)), c.lines) << testing::PrintToString(c.text);
    EXPECT_EQ(WithLfLineEnds(c.text), c.withLf) << testing::PrintToString(c.text);
  }
}

// Line ends are searched several characters at a time; every position of a CR or LF in such
// a group, and the bytes that differ from CR and LF in one bit only, must split as one
// character at a time does.
TEST(SourceLinesTest, LongTextsSplitAsCharacterByCharacter) {
  const auto reference = [](const std::string& text) {
    Lines lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\r' && text[i] != '\n') {
        line += text[i];
        continue;
      }
      lines.push_back(line);
      line.clear();
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
  };
  const std::string alphabet = std::string("A\r\n\x8D\x8A\x0C\x0E\x0B\x1A\0\xFF ", 12);
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    std::string text(std::uniform_int_distribution<std::size_t>(0, 40)(random), 'A');
    // Mostly plain characters, so that lines are long enough to span several groups.
    for (char& c : text) {
      if (random() % 4 == 0) c = alphabet[random() % alphabet.size()];
    }
    ASSERT_EQ(LinesOf(SourceLines(text)), reference(text)) << testing::PrintToString(text);
  }
}

struct DecodingCase {
  std::string bytes;
  SourceEncoding encoding;
  std::string cp1251;  // what the assembler reads
  std::string utf8;    // what the editor shows
};

// The command line decodes to Windows-1251 directly, the workbench to UTF-8 for its editor and
// from there to Windows-1251 for the assembler: both must compile the same text.
void ExpectDecodes(const DecodingCase& c) {
  std::string cp1251 = c.bytes;
  DecodeToCp1251(cp1251, c.encoding);
  EXPECT_EQ(cp1251, c.cp1251) << testing::PrintToString(c.bytes);
  const std::string utf8 = DecodeToUtf8(c.bytes, c.encoding);
  EXPECT_EQ(utf8, c.utf8) << testing::PrintToString(c.bytes);
  EXPECT_EQ(Cp1251FromUtf8(utf8), cp1251) << testing::PrintToString(c.bytes);
}

TEST(SourceDecodingTest, ReadsUtf8OnlyAfterAMarkOrWhenItIsUtf8WithNonAsciiBytes) {
  const std::string utf8 = "\xD0\x90";  // А
  const std::string cp1251 = "\xC0";    // А
  const DecodingCase cases[] = {
      {"NOP", SourceEncoding::Cp1251, "NOP", "NOP"},
      {"", SourceEncoding::Cp1251, "", ""},
      {utf8, SourceEncoding::Utf8, cp1251, utf8},
      {Bom + utf8, SourceEncoding::Utf8WithBom, cp1251, utf8},
      {Bom + "NOP", SourceEncoding::Utf8WithBom, "NOP", "NOP"},
      {Bom, SourceEncoding::Utf8WithBom, "", ""},
      {cp1251, SourceEncoding::Cp1251, cp1251, utf8},
      {"\xC0\xFF", SourceEncoding::Cp1251, "\xC0\xFF", "Ая"},
      {utf8 + "\xFF", SourceEncoding::Cp1251, utf8 + "\xFF", "Рђя"},  // not valid UTF-8
      {"\xE4\xB8\xAD", SourceEncoding::Utf8, "\x98", "中"},  // no Windows-1251 byte for 中
      // A mark, then bytes that are not UTF-8: Windows-1251 after the mark, every byte kept.
      {Bom + "\xC0\xFF", SourceEncoding::Cp1251AfterBom, "\xC0\xFF", "Ая"},
      {Bom + utf8 + "\x98", SourceEncoding::Cp1251AfterBom, utf8 + "\x98", "Рђ\uFFFD"},
      {Bom + Bom + "\xC0", SourceEncoding::Cp1251AfterBom, Bom + "\xC0", "п»їА"},
  };
  for (const DecodingCase& c : cases) {
    EXPECT_EQ(DetectSourceEncoding(c.bytes), c.encoding) << testing::PrintToString(c.bytes);
    ExpectDecodes(c);
  }
}

// zxmirt-asm can force an encoding: forced UTF-8 still drops a mark, forced Windows-1251 reads
// every byte as a character.
TEST(SourceDecodingTest, AForcedEncodingReadsEveryFileItsWay) {
  const std::string utf8 = "\xD0\x90";
  const DecodingCase cases[] = {
      {utf8, SourceEncoding::Cp1251, utf8, "Рђ"},
      {Bom + "NOP", SourceEncoding::Cp1251, Bom + "NOP", "п»їNOP"},
      {"\xC0", SourceEncoding::Utf8, "\x98", "\xC0"},
      {Bom + utf8, SourceEncoding::Utf8, "\xC0", utf8},
      {Bom + "\xC0" + utf8, SourceEncoding::Utf8, "\x98\xC0", "\xC0" + utf8},
  };
  for (const DecodingCase& c : cases) ExpectDecodes(c);
}

TEST(SourceDecodingTest, SavingKeepsTheEncodingUnlessWindows1251CannotHoldTheText) {
  const struct {
    std::string utf8;
    SourceEncoding encoding;
    std::string bytes;
    SourceEncoding saved;
  } cases[] = {
      {"", SourceEncoding::Cp1251, "", SourceEncoding::Cp1251},
      {"NOP\nМЕТКА", SourceEncoding::Cp1251, "NOP\r\n\xCC\xC5\xD2\xCA\xC0", SourceEncoding::Cp1251},
      {"\uFFFD\n", SourceEncoding::Cp1251, "\x98\r\n", SourceEncoding::Cp1251},
      {"; ★\n", SourceEncoding::Cp1251, "; ★\r\n", SourceEncoding::Utf8},
      {"Я\n\n", SourceEncoding::Utf8, "Я\r\n\r\n", SourceEncoding::Utf8},
      {"NOP", SourceEncoding::Utf8WithBom, Bom + "NOP", SourceEncoding::Utf8WithBom},
      {"Ая\n", SourceEncoding::Cp1251AfterBom, Bom + "\xC0\xFF\r\n",
       SourceEncoding::Cp1251AfterBom},
      {"Я ★", SourceEncoding::Cp1251AfterBom, Bom + "Я ★", SourceEncoding::Utf8WithBom},
  };
  for (const auto& c : cases) {
    SourceEncoding encoding = c.encoding;
    EXPECT_EQ(EncodeSource(c.utf8, encoding), c.bytes) << c.utf8;
    EXPECT_EQ(encoding, c.saved) << c.utf8;
  }
}

TEST(SourceDecodingTest, AnUnchangedFileIsWrittenBackAsItWas) {
  for (const std::string& file :
       {std::string("NOP\r\n\xCC\xC5\xD2\xCA\xC0 EQU 1\r\n"), std::string("\x98\xA0\r\nX"),
        std::string("\xD0\x90 ; \xE2\x98\x85\r\n"), Bom + "NOP\r\n", Bom + "\xC0\xFF\r\n\x98",
        Bom + Bom + "\r\n"}) {
    SourceEncoding encoding = DetectSourceEncoding(file);
    const SourceEncoding detected = encoding;
    EXPECT_EQ(EncodeSource(WithLfLineEnds(DecodeToUtf8(file, encoding)), encoding), file)
        << testing::PrintToString(file);
    EXPECT_EQ(encoding, detected) << testing::PrintToString(file);
  }
}

}  // namespace
