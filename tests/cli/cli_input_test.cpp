/*
 * Checks the source reader without a child process. SplitSourceLines and SourceLines are tested
 * against fixed cases and a character-by-character reference, DecodeSourceInPlace against
 * DecodeSource, and DecodeSource on how it picks an encoding. It also checks ParseOptions, where
 * an unset encoding reads as SourceEncoding::Auto.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "CliOptions.h"
#include "SourceInput.h"

namespace {

using Lines = std::vector<std::string>;

// CR, LF and CR LF each end a line. A final line end adds no empty line, text after the last line
// end is a line of its own, and NUL is an ordinary character.
TEST(SourceLinesTest, SplitsAsTheEditorHoldsALoadedFile) {
  const struct {
    std::string text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"A", {"A"}},
      {"A\r\n", {"A"}},
      {"A\n", {"A"}},
      {"A\r", {"A"}},
      {"A\r\nB", {"A", "B"}},
      {"A\r\n\r\n", {"A", ""}},
      {"\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {"A\rB\nC\r\nD", {"A", "B", "C", "D"}},
      {"A\n\rB", {"A", "", "B"}},  // LF CR is two line ends
      {"A\r\r\nB", {"A", "", "B"}},
      {std::string("A\0B\nC", 5), {std::string("A\0B", 3), "C"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitSourceLines(c.text), c.lines) << c.text;
}

TEST(SourceLinesTest, CopiesAndViewsAgreeWithTheSplit) {
  // Mixes in LF CR, which gives the empty third line, and ends with a lone CR.
  const std::string text = "\tORG 24576\r\nL1:\tNOP ; x\n\rEND\r";
  const SourceLines source{text};
  const Lines expected = {"\tORG 24576", "L1:\tNOP ; x", "", "END"};
  ASSERT_EQ(source.LineCount(), static_cast<int>(expected.size()));
  // Filled beforehand so that any write by LineView would show.
  std::string scratch = "untouched";
  for (int i = 0; i < source.LineCount(); ++i) {
    EXPECT_EQ(source.Line(i), expected[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(source.LineView(i, scratch), expected[static_cast<std::size_t>(i)]) << i;
  }
  EXPECT_EQ(scratch, "untouched") << "a view into the kept text needs no scratch copy";
}

// Line ends are searched several characters at a time; every position of a CR or LF in such
// a group, and the bytes that differ from CR and LF in one bit only, must split as one
// character at a time does.
TEST(SourceLinesTest, LongTextsSplitAsCharacterByCharacter) {
  // Takes CR LF as one line end and keeps a last line only if it is not empty, matching the fixed
  // cases above: "A\r\n" gives one line and "" none.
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
  // The explicit length 12 keeps the embedded NUL, which would otherwise end the literal.
  const std::string alphabet = std::string("A\r\n\x8D\x8A\x0C\x0E\x0B\x1A\0\xFF ", 12);
  // A fixed seed makes a failing text reproducible.
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    // Lengths run from 0 to 40, so empty and short texts are tried too.
    std::string text(std::uniform_int_distribution<std::size_t>(0, 40)(random), 'A');
    // Mostly plain characters, so that lines are long enough to span several groups.
    for (char& c : text) {
      if (random() % 4 == 0) c = alphabet[random() % alphabet.size()];
    }
    ASSERT_EQ(SplitSourceLines(text), reference(text)) << testing::PrintToString(text);
  }
}

TEST(SourceDecodingTest, InPlaceDecodingGivesWhatTheCopyGives) {
  // Plain ASCII, a UTF-8 byte order mark, a valid UTF-8 letter and bytes that are not UTF-8, each
  // under all three encodings.
  for (const std::string bytes : {"NOP", "\xEF\xBB\xBFNOP", "\xD0\x90", "\xC0\xC1"}) {
    for (const auto encoding :
         {SourceEncoding::Auto, SourceEncoding::Utf8, SourceEncoding::Cp1251}) {
      std::string text = bytes;
      DecodeSourceInPlace(text, encoding);
      EXPECT_EQ(text, DecodeSource(bytes, encoding)) << bytes;
    }
  }
}

TEST(SourceDecodingTest, AutoReadsUtf8OnlyWhenItIsUtf8WithNonAsciiBytes) {
  const std::string utf8 = "\xD0\x90";  // А
  const std::string cp1251 = "\xC0";    // А
  const struct {
    std::string bytes;
    SourceEncoding encoding;
    std::string decoded;
  } cases[] = {
      {"NOP", SourceEncoding::Auto, "NOP"},
      {utf8, SourceEncoding::Auto, cp1251},
      {"\xEF\xBB\xBF" + utf8, SourceEncoding::Auto, cp1251},
      {"\xEF\xBB\xBFNOP", SourceEncoding::Auto, "NOP"},
      {cp1251, SourceEncoding::Auto, cp1251},
      {"\xC0\xC1", SourceEncoding::Auto, "\xC0\xC1"},
      {utf8 + "\xFF", SourceEncoding::Auto, utf8 + "\xFF"},  // not valid UTF-8: Windows-1251
      {utf8, SourceEncoding::Cp1251, utf8},
      {"\xEF\xBB\xBFNOP", SourceEncoding::Cp1251, "\xEF\xBB\xBFNOP"},
      {cp1251, SourceEncoding::Utf8, "\x98"},
      {"\xEF\xBB\xBF" + utf8, SourceEncoding::Utf8, cp1251},
      {"\xE4\xB8\xAD", SourceEncoding::Auto, "\x98"},  // 中 has no Windows-1251 byte
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeSource(c.bytes, c.encoding), c.decoded) << c.bytes;
  }
}

TEST(CliOptionsTest, ParsesTheDocumentedOptions) {
  // Uses both the separate and the = form of options with a value.
  const ParsedOptions all =
      ParseOptions({"--pages", "--encoding", "utf8", "--model=48", "--bin", "a.bin", "--tap=b.tap",
                    "--sna", "c.sna", "--z80=d.z80", "src.asm"});
  ASSERT_EQ(all.error, "");
  EXPECT_TRUE(all.options.pages);
  EXPECT_EQ(all.options.encoding, SourceEncoding::Utf8);
  EXPECT_TRUE(all.options.model48K);
  EXPECT_EQ(all.options.binFile, "a.bin");
  EXPECT_EQ(all.options.tapFile, "b.tap");
  EXPECT_EQ(all.options.snaFile, "c.sna");
  EXPECT_EQ(all.options.z80File, "d.z80");
  EXPECT_EQ(all.options.source, "src.asm");

  const ParsedOptions defaults = ParseOptions({"-"});
  ASSERT_EQ(defaults.error, "");
  EXPECT_EQ(defaults.options.source, "-");
  EXPECT_FALSE(defaults.options.pages);
  EXPECT_EQ(defaults.options.encoding, SourceEncoding::Auto);
  EXPECT_FALSE(defaults.options.model48K);

  // -- ends the options, so what follows is the source even when it looks like an option.
  const ParsedOptions dashed = ParseOptions({"--", "--pages"});
  ASSERT_EQ(dashed.error, "");
  EXPECT_EQ(dashed.options.source, "--pages");
  EXPECT_FALSE(dashed.options.pages);

  // --help does not excuse an unknown option after it.
  EXPECT_TRUE(ParseOptions({"--help", "--bogus-after-help-is-still-an-error"}).error != "");
  EXPECT_TRUE(ParseOptions({"--help"}).options.help);
  EXPECT_TRUE(ParseOptions({"--version"}).options.version);
}

TEST(CliOptionsTest, RejectsWhatItCannotUse) {
  // Among these are no source, two sources, an option missing its value at the end, an unknown
  // short option, a name with extra letters and an empty value after =.
  for (const Lines& args :
       {Lines{}, Lines{"--pages"}, Lines{"a.asm", "b.asm"}, Lines{"--encoding", "latin1", "a.asm"},
        Lines{"--model", "16", "a"}, Lines{"a.asm", "--bin"}, Lines{"--encoding"},
        Lines{"-x", "a.asm"}, Lines{"--pagesx", "a.asm"}, Lines{"--bin=", "a.asm"},
        Lines{"a.asm", "--z80"}}) {
    std::string joined;
    for (const auto& arg : args) joined += arg + " ";
    EXPECT_NE(ParseOptions(args).error, "") << joined;
  }
}

}  // namespace
