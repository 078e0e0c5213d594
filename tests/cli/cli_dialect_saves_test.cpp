// The files a sjasmplus source's SAVE directives write, against the files sjasmplus wrote from
// the same source (tests/cli/dialect-saves); and none of them after a failed assembly.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CliRunner.h"

namespace {

namespace fs = std::filesystem;

// Source folder fixed at build time; it holds saves.asm and, under expected, the files sjasmplus
// wrote from it.
const fs::path Cases = fs::path(ZXMIRT_SOURCE_DIR) / "tests" / "cli" / "dialect-saves";

// Empties and recreates a scratch folder holding only saves.asm, so no file from an earlier run
// can satisfy the exists checks below.
fs::path FreshCopy(const std::string& name) {
  const fs::path folder = ScratchDir() / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy_file(Cases / "saves.asm", folder / "saves.asm");
  return folder;
}

TEST(CliDialectSavesTest, TapeAndBinaryFilesAreTheOnesSjasmplusWrites) {
  const fs::path folder = FreshCopy("saves");
  // Run inside the folder, so the relative names in the SAVE directives land there.
  const ChildResult run = RunAsmChild({"--dialect", "sjasmplus", "saves.asm"}, folder);
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* name : {"out.tap", "out.bin", "raw.bin"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::exists(folder / name));
    EXPECT_EQ(ReadFileBytes(folder / name), ReadFileBytes(Cases / "expected" / name));
  }
}

TEST(CliDialectSavesTest, AFailedAssemblyWritesNoFile) {
  const fs::path folder = FreshCopy("failed");
  WriteFileBytes(folder / "saves.asm", ReadFileBytes(Cases / "saves.asm") + " ld a,nosuch\n");
  const ChildResult run = RunAsmChild({"--dialect", "sjasmplus", "saves.asm"}, folder);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("saves.asm:19: error:"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(folder / "out.tap"));
  EXPECT_FALSE(fs::exists(folder / "out.bin"));
  EXPECT_FALSE(fs::exists(folder / "raw.bin"));
}

}  // namespace
