/*
 * Checks that ParseOptions reads every documented option, including --lst and --sym, and that --
 * ends the options. Arguments it cannot use must give a non-empty error. The encoding stays unset
 * unless a concrete one is named.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CliOptions.h"

namespace {

using Lines = std::vector<std::string>;

TEST(CliOptionsTest, ParsesTheDocumentedOptions) {
  // Every option at once, mixing the separate and = forms for values.
  const ParsedOptions all =
      ParseOptions({"--pages", "--encoding", "utf8", "--model=48", "--bin", "a.bin", "--tap=b.tap",
                    "--sna", "c.sna", "--z80=d.z80", "--lst", "e.lst", "--sym=f.sym", "src.asm"});
  ASSERT_EQ(all.error, "");
  EXPECT_TRUE(all.options.pages);
  EXPECT_EQ(all.options.encoding, SourceEncoding::Utf8);
  EXPECT_TRUE(all.options.model48K);
  EXPECT_EQ(all.options.binFile, "a.bin");
  EXPECT_EQ(all.options.tapFile, "b.tap");
  EXPECT_EQ(all.options.snaFile, "c.sna");
  EXPECT_EQ(all.options.z80File, "d.z80");
  EXPECT_EQ(all.options.lstFile, "e.lst");
  EXPECT_EQ(all.options.symFile, "f.sym");
  EXPECT_EQ(all.options.source, "src.asm");

  const ParsedOptions defaults = ParseOptions({"-"});
  ASSERT_EQ(defaults.error, "");
  EXPECT_EQ(defaults.options.source, "-");
  EXPECT_FALSE(defaults.options.pages);
  EXPECT_EQ(defaults.options.encoding, std::nullopt);
  EXPECT_FALSE(defaults.options.model48K);

  // The last --encoding wins, and auto leaves the encoding unset as if none were given.
  EXPECT_EQ(ParseOptions({"--encoding=cp1251", "--encoding", "auto", "a"}).options.encoding,
            std::nullopt);
  // A named encoding given once is kept.
  EXPECT_EQ(ParseOptions({"--encoding=cp1251", "a"}).options.encoding, SourceEncoding::Cp1251);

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
  // Also rejects --lst without a value, --sym with an empty value, and --bin given twice even when
  // each has a value.
  for (const Lines& args :
       {Lines{}, Lines{"--pages"}, Lines{"a.asm", "b.asm"}, Lines{"--encoding", "latin1", "a.asm"},
        Lines{"--model", "16", "a"}, Lines{"a.asm", "--bin"}, Lines{"--encoding"},
        Lines{"-x", "a.asm"}, Lines{"--pagesx", "a.asm"}, Lines{"--bin=", "a.asm"},
        Lines{"a.asm", "--z80"}, Lines{"a.asm", "--lst"}, Lines{"--sym=", "a.asm"},
        Lines{"--bin", "a.bin", "a.asm", "--bin"}}) {
    std::string joined;
    for (const auto& arg : args) joined += arg + " ";
    EXPECT_NE(ParseOptions(args).error, "") << joined;
  }
}

}  // namespace
