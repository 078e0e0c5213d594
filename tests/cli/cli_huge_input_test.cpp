// zxmirt-asm on sources far larger than any Spectrum program: lines of a megabyte, a million
// lines, a 50 MB file. Each ends with a result or a clear error, never a crash, and its peak
// memory stays within a bound that grows with the lines and bytes of the source, not faster.
// The files are made at run time in the build folder.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <iostream>

#include "CliRunner.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZXMIRT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZXMIRT_ASAN 1
#endif
#endif

namespace {

namespace fs = std::filesystem;

class HugeInputs : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ScratchDir() / "huge";
    fs::create_directories(dir_);
  }
  // The sources run to tens of megabytes: not kept until the process ends.
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Writes the source and runs zxmirt-asm on it with `options`.
  ChildResult Assemble(const std::string& source, std::vector<std::string> options = {},
                       const std::function<void()>& prepare = {}) {
    WriteFileBytes(dir_ / "huge.asm", source);
    options.push_back("huge.asm");
    lines_ = 1;
    for (const char c : source) lines_ += c == '\n';
    bytes_ = source.size();
    return RunAsmChild(options, dir_, prepare);
  }

  // What the source may cost at most: a base for the program, then per line (its listing
  // record: a few hundred bytes) and per byte (the text, its hex and its code). Measured: a
  // million short lines about 400 MB, 50 MB in 274,229 lines about 200 MB. The bound leaves
  // room above that, and three times as much under AddressSanitizer's shadow memory.
  long MemoryBoundKb() const {
#ifdef ZXMIRT_ASAN
    const double factor = 3;
    const double base = 256 * 1024;
#else
    const double factor = 1;
    const double base = 64 * 1024;
#endif
    return static_cast<long>(base + factor * (lines_ * 1.0 + bytes_ * 10.0 / 1024));
  }

  void ExpectBoundedMemory(const ChildResult& result) {
    std::cout << "peak " << result.peakMemoryKb / 1024 << " MB for " << lines_ << " lines, "
              << bytes_ / 1024 << " KB, " << result.seconds << " s\n";
    EXPECT_LE(result.peakMemoryKb, MemoryBoundKb());
  }

  static void ExpectOutcome(const ChildResult& result, int status, const std::string& lastLine,
                            const std::string& err = "") {
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.status, status) << result.err;
    EXPECT_EQ(result.err, err);
    const std::size_t start = result.out.rfind('\n', result.out.size() - 2);
    EXPECT_EQ(result.out.substr(start == std::string::npos ? 0 : start + 1), lastLine + "\n");
  }

  fs::path dir_;
  double lines_ = 0;
  double bytes_ = 0;
};

const std::size_t Megabyte = 1 << 20;

TEST_F(HugeInputs, AMegabyteLineGivesAResultOrAClearError) {
  const std::string big(Megabyte - 64, 'Z');
  std::string terms;
  while (terms.size() < Megabyte) terms += "+1";
  struct Case {
    const char* name;
    std::string source;
    int status;
    std::string lastLine;
    long codeBytes;        // -1: no code file
    std::string err = "";  // standard error
  };
  const Case cases[] = {
      {"comment", " NOP ;" + big + "\r\n", 0, "Код создан. Длина 0 байт", 1},
      // Almost a megabyte of code in page 2 from one string.
      {"string", " DEFM \"" + big + "\"\r\n", 0, "Код создан. Длина 0 байт",
       static_cast<long>(big.size()),
       "huge.asm:1: warning: Код страницы 2 с адреса #0000 (0) (байтов: 1048512) выходит за "
       "#FFFF, до #FFFBF: байты после #FFFF не попадут в память\n"},
      {"label", big + ": RET\r\n JP " + big + "\r\n", 0, "Код создан. Длина 0 байт", 4},
      {"sum too large", " DEFW 1" + terms + "\r\n", 1, "Строка 1: Ошибка", -1,
       "huge.asm:1: error: Один или несколько операндов после DEFW не является двухбайтным "
       "значением\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string code = std::string(c.name) + ".bin";
    const ChildResult result = Assemble(c.source, {"--bin", code});
    ExpectOutcome(result, c.status, c.lastLine, c.err);
    ExpectBoundedMemory(result);
    if (c.codeBytes < 0) {
      EXPECT_FALSE(fs::exists(dir_ / code));
    } else {
      EXPECT_EQ(static_cast<long>(fs::file_size(dir_ / code)), c.codeBytes);
    }
  }
}

TEST_F(HugeInputs, AMillionLinesGiveTheirMegabyteOfCode) {
  std::string source;
  source.reserve(24 * 1000000);
  for (int i = 0; i < 1000000; ++i) {
    const std::string n = std::to_string(i);
    switch (i % 4) {
      case 0:
        source += "L" + n + ": LD A," + std::to_string(i % 256) + "\n";
        break;
      case 1:
        source += " ; line " + n + "\n";
        break;
      case 2:
        source += "E" + n + " EQU " + std::to_string(i % 65536) + "\n";
        break;
      case 3:
        source += " DEFW E" + std::to_string(i - 1) + "\n";
        break;
    }
  }
  const ChildResult result = Assemble(source);
  ExpectOutcome(result, 0, "Код создан. Длина 0 байт",
                "huge.asm:65537: warning: Код страницы 2 с адреса #0000 (0) (байтов: 1000000) "
                "выходит за #FFFF, до #F423F: байты после #FFFF не попадут в память\n");
  EXPECT_NE(result.out.find("Код создан. Длина 1000000 байт\n"), std::string::npos);
  ExpectBoundedMemory(result);
}

// 50 MB of long commented lines around a small program: the file is large, the code is not.
std::string FiftyMegabytes() {
  std::string source;
  source.reserve(50 * Megabyte + 256);
  const std::string comment = "; " + std::string(190, '-') + "\r\n";
  int line = 0;
  while (source.size() < 50 * Megabyte) {
    source += ++line % 64 == 0 ? " LD A,(IX+5)\r\n" : comment;
  }
  return source + " RET\r\n";
}

TEST_F(HugeInputs, FiftyMegabytesAssemble) {
  const std::string source = FiftyMegabytes();
  const int codeLines = static_cast<int>(std::count(source.begin(), source.end(), 'X'));
  const ChildResult result = Assemble(source, {"--bin", "out.bin"});
  ExpectOutcome(result, 0, "Код создан. Длина 0 байт");
  ExpectBoundedMemory(result);
  EXPECT_EQ(fs::file_size(dir_ / "out.bin"), 3u * codeLines + 1);
}

// A source that needs more memory than there is ends with a clear error, not an abort.
TEST_F(HugeInputs, RunningOutOfMemoryIsAClearError) {
#ifdef ZXMIRT_ASAN
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space, so no limit can be set";
#else
  std::string source;
  source.reserve(50 * Megabyte);
  while (source.size() < 50 * Megabyte) source += " NOP\r\n";
  const ChildResult result = Assemble(source, {}, [] {
    const rlimit limit{256 * Megabyte, 256 * Megabyte};
    setrlimit(RLIMIT_AS, &limit);
  });
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "zxmirt-asm: out of memory\n");
#endif
}

}  // namespace
