/*
 * Runs zxmirt-asm as a child process on small sources, each test in its own emptied scratch
 * folder, and checks the files its --bin, --tap, --sna, --z80, --lst and --sym options write.
 * Images are compared byte for byte with hex strings, with a golden snapshot, or with known sizes
 * and offsets of the SNA and version 3 .z80 formats. Exit status 1 marks a failed compile and 2 an
 * output that cannot be written. In both cases the tests expect no new output file and old ones
 * left unchanged.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CliRunner.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for each test's sources and images, emptied first.
fs::path ImageDir(const std::string& name) {
  const fs::path dir = ScratchDir() / ("images-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Takes args by value so it can append the source name as the last argument; running in dir makes
// relative output names land next to the source.
ChildResult Assemble(const fs::path& dir, const std::string& source,
                     std::vector<std::string> args) {
  WriteFileBytes(dir / "source.asm", source);
  args.push_back("source.asm");
  return RunAsmChild(args, dir);
}

// Turns pairs of hex digits into bytes, skipping spaces; adjacent literals join, so pairs may run
// on across them. A lone digit at the end is dropped, because the loop needs two characters.
std::string Hex(const char* text) {
  std::string bytes;
  for (const char* p = text; p[0] != '\0' && p[1] != '\0';) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    bytes += static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16));
    p += 2;
  }
  return bytes;
}

const char* const ReturnAt32768 = "        ORG 32768\n        RET\n";

TEST(CliImagesTest, EachFlagWritesItsImageOfTheCompiledCode) {
  const fs::path dir = ImageDir("each");
  const ChildResult result =
      Assemble(dir, ReturnAt32768,
               {"--bin", "code.bin", "--tap", "loader.tap", "--sna=48k.sna", "--model", "48"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(ReadFileBytes(dir / "code.bin"), Hex("C9"));
  EXPECT_EQ(ReadFileBytes(dir / "loader.tap"),
            Hex("13 00 00 00 50 72 6F 67 20 20 20 20 20 20 38 00 0A 00 38 00 20"
                "3A 00 FF"
                "00 0A 0D 00 FD 33 32 37 36 37 0E 00 00 FF 7F 00 0D"
                "00 14 11 00 EF 22 22 20 AF 33 32 37 36 38 0E 00 00 00 80 00 0D"
                "00 1E 0E 00 F9 C0 33 32 37 36 38 0E 00 00 00 80 00 0D FD"
                "13 00 00 03 43 6F 64 65 20 20 20 20 20 20 01 00 00 80 00 00 AF"
                "03 00 FF C9 36"));
  // The 48K snapshot must match the checked-in golden image of a RET at #8000.
  EXPECT_EQ(ReadFileBytes(dir / "48k.sna"),
            ReadFileBytes(fs::path(ZXMIRT_SOURCE_DIR) / "tests/output/golden/ret-8000-48k.sna"));
}

TEST(CliImagesTest, ModelChoosesTheSnapshotFormAnd128IsTheDefault) {
  const fs::path dir = ImageDir("model");
  const std::string source = "        ORG 32768\n        RET\n        PAGE 3\n        DEFB #33\n";
  struct Case {
    std::vector<std::string> args;
    std::size_t size;
  };
  // A 48K SNA is a 27-byte header and 49152 bytes: 49179. The 128K form adds 4 bytes and the five
  // other 16K banks: 49183 + 5 × 16384 = 131103.
  const Case cases[] = {
      {{"--sna", "image.sna"}, 131103},
      {{"--sna", "image.sna", "--model=128"}, 131103},
      {{"--model", "48", "--sna", "image.sna"}, 49179},
  };
  for (const Case& c : cases) {
    const ChildResult result = Assemble(dir, source, c.args);
    EXPECT_EQ(result.status, 0);
    const std::string image = ReadFileBytes(dir / "image.sna");
    ASSERT_EQ(image.size(), c.size);
    if (c.size == 131103) {
      EXPECT_EQ(image.substr(49179, 4), Hex("00 80 10 00")) << "PC and port #7FFD";
      // Port value #10 pages bank 0 at #C000, so the first 48K holds banks 5, 2 and 0; the rest
      // follow in ascending order, bank 1 at 49183 and then bank 3 16384 bytes later.
      EXPECT_EQ(image.substr(49183 + 16384, 2), Hex("33 00")) << "bank 3";
    }
  }
}

// The .z80 image itself is checked in tests/output; here: the option, --model and the file.
TEST(CliImagesTest, Z80WritesTheSnapshotOfTheChosenModelAsAZ80File) {
  const fs::path dir = ImageDir("z80");
  const std::string source = "        ORG 32768\n        RET\n        PAGE 3\n        DEFB #33\n";
  struct Case {
    std::vector<std::string> args;
    int hardwareMode;  // byte 34 of a version 3 file: 0 a 48K, 4 a 128K Spectrum
    std::string err = "";
  };
  const Case cases[] = {
      {{"--z80", "image.z80"}, 4},
      {{"--z80=image.z80", "--model", "48"},
       0,
       "zxmirt-asm: 'image.z80': not carried by this file: page 3 (1 byte)\n"},
      {{"--model=128", "--sna", "image.sna", "--z80", "image.z80"}, 4},
  };
  for (const Case& c : cases) {
    // Removed first so a file left by an earlier case cannot pass the checks.
    fs::remove(dir / "image.z80");
    const ChildResult result = Assemble(dir, source, c.args);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, c.err);
    const std::string image = ReadFileBytes(dir / "image.z80");
    // A version 3 header is 30 bytes, then its 2-byte length 54, so 86 bytes precede the memory
    // blocks.
    ASSERT_GT(image.size(), 86u);
    EXPECT_EQ(image.substr(30, 2), Hex("36 00")) << "version 3";
    EXPECT_EQ(image.substr(32, 2), Hex("00 80")) << "PC";
    EXPECT_EQ(image[34], c.hardwareMode);
  }
  // Only the last case asks for an SNA, and with --model=128 it has the 128K size.
  EXPECT_EQ(ReadFileBytes(dir / "image.sna").size(), 131103u);
}

TEST(CliImagesTest, SnapshotWarningsGoToStandardErrorInOrderAndTheFileIsWritten) {
  const fs::path dir = ImageDir("warnings");
  for (const std::string name : {"cut.sna", "cut.z80"}) {
    // #BFFF plus 16386 bytes ends at #10000, one byte past #FFFF, and code past #C000 meets the
    // bank 0 filled by PAGE 0; each image gets both warnings after the source warning.
    const ChildResult result =
        Assemble(dir, "        ORG #BFFF\n        DEFS 16386\n        PAGE 0\n        DEFB 1\n",
                 {name == "cut.sna" ? "--sna" : "--z80", name});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err,
              "source.asm:2: warning: Код страницы 2 с адреса #BFFF (49151) (байтов: "
              "16386) выходит за #FFFF, до #10000: байты после #FFFF не попадут в "
              "память\n"
              "zxmirt-asm: '" +
                  name +
                  "': Внимание! Основной код вышел за пределы #FFFF и будет обрезан\n"
                  "zxmirt-asm: '" +
                  name +
                  "': Внимание! Основной код будет перекрыт банком 0, так как вышел "
                  "за пределы #C000\n");
  }
  EXPECT_EQ(ReadFileBytes(dir / "cut.sna").size(), 131103u);
  EXPECT_TRUE(fs::exists(dir / "cut.z80"));
}

TEST(CliImagesTest, AFailedCompileWritesNothingAndLeavesOldFilesAlone) {
  const fs::path dir = ImageDir("failed");
  WriteFileBytes(dir / "old.bin", "previous");
  const ChildResult result = Assemble(dir, "        ORG 32768\n        LD A,(BC\n",
                                      {"--bin", "old.bin", "--tap", "new.tap", "--sna", "new.sna",
                                       "--z80", "new.z80", "--lst", "new.lst", "--sym", "new.sym"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "source.asm:2: error: Метка с именем (BC отсутствует; Не удалось вычислить результат "
            "выражения (BC\n");
  // An existing output named on the command line is not overwritten by a failed compile.
  EXPECT_EQ(ReadFileBytes(dir / "old.bin"), "previous");
  for (const char* name : {"new.tap", "new.sna", "new.z80", "new.lst", "new.sym"}) {
    EXPECT_FALSE(fs::exists(dir / name)) << name;
  }
}

// The tape's block length cannot describe more than 65533 bytes of code.
TEST(CliImagesTest, ATapeThatCannotHoldTheCodeIsRefusedAndNothingIsWritten) {
  // 65533 bytes plus the flag and checksum fill the 2-byte block length's 65535; one byte more is
  // refused before any file is written, even the .bin named first.
  const fs::path dir = ImageDir("refused");
  const ChildResult result =
      Assemble(dir, "        ORG 0\n        DEFS 65534\n",
               {"--bin", "code.bin", "--tap", "code.tap", "--sna", "code.sna"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err,
            "zxmirt-asm: cannot write 'code.tap': Основной код длиной 65534 байт не помещается в "
            "блок TAP файла (не более 65533 байт)\n");
  EXPECT_FALSE(fs::exists(dir / "code.bin"));
  EXPECT_FALSE(fs::exists(dir / "code.tap"));
  EXPECT_FALSE(fs::exists(dir / "code.sna"));

  const ChildResult longest =
      Assemble(dir, "        ORG 0\n        DEFS 65533\n", {"--tap", "code.tap"});
  EXPECT_EQ(longest.status, 0);
  // At the limit the tape is the code plus 95 bytes of loader and headers.
  EXPECT_EQ(ReadFileBytes(dir / "code.tap").size(), 50u + 45u + 65533u);
}

TEST(CliImagesTest, AFileThatCannotBeWrittenExitsWithItsNameAndTheSystemReason) {
  const fs::path dir = ImageDir("unwritable");
  fs::create_directory(dir / "folder");
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // A missing parent folder and a name that is an existing directory each give status 2 with the
  // system's reason text.
  const Case cases[] = {
      {{"--bin", "missing/code.bin"},
       "zxmirt-asm: cannot write 'missing/code.bin': No such file or directory\n"},
      {{"--tap", "folder"}, "zxmirt-asm: cannot write 'folder': Is a directory\n"},
      {{"--lst", "folder"}, "zxmirt-asm: cannot write 'folder': Is a directory\n"},
      {{"--sym", "missing/code.sym"},
       "zxmirt-asm: cannot write 'missing/code.sym': No such file or directory\n"},
  };
  for (const Case& c : cases) {
    const ChildResult result = Assemble(dir, ReturnAt32768, c.args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, c.err);
  }
  // Nothing may be written inside the directory that was named as an output file.
  EXPECT_TRUE(fs::is_empty(dir / "folder"));
}

}  // namespace
