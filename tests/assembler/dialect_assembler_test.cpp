// The pasmo and sjasmplus front end on what goes wrong: messages that name the symbol, the
// line and the file, and the bounds that keep any source from running away.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "DialectCompiler.h"
#include "DialectSources.h"

namespace {

// Files that exist only in the test, by path.
class MemoryFiles : public FileReader {
 public:
  // Contents are keyed by the exact path string the compiler asks for, so a test decides which of
  // the searched paths exist.
  std::map<std::string, std::string> files;
  // Any path without an entry fails with a fixed message, which is the reader error behind the
  // missing-include case.
  bool Read(const std::string& path, std::string& bytes, std::string& error) override {
    const auto it = files.find(path);
    if (it == files.end()) {
      error = "No such file or directory";
      return false;
    }
    bytes = it->second;
    return true;
  }
  bool IsFile(const std::string& path) override { return files.contains(path); }
};

// Converts each line back to UTF-8, so the expected log can be written as ordinary string
// literals.
class LogLines : public MessageLog {
 public:
  void Clear() override { lines.clear(); }
  void Append(std::string_view line) override { lines.push_back(Utf8FromCp1251(line)); }
  std::vector<std::string> lines;
};

// The result of one run: whether it compiled, its errors only (warnings left out), and the whole
// log.
struct Outcome {
  bool compiled = false;
  std::vector<std::string> errors;  // "FILE:LINE: message" in UTF-8
  std::vector<std::string> log;
};

// Converts the UTF-8 source to Windows-1251 before compiling. An empty path gets the display name
// "<stdin>", which stands for a text that was never saved.
Outcome Assemble(Dialect dialect, const std::string& source, MemoryFiles files = {},
                 const std::string& path = "proj/main.asm") {
  DialectOptions options;
  options.dialect = dialect;
  DialectCompiler compiler(options, files, path, path.empty() ? "<stdin>" : path);
  const SourceLines lines(Cp1251FromUtf8(source));
  LogLines log;
  Outcome outcome;
  outcome.compiled = compiler.Compile(lines, log);
  // Place supplies the "FILE:LINE: " prefix of each error; warnings are skipped.
  for (const Diagnostic& d : compiler.assembly().diagnostics()) {
    if (!d.warning) outcome.errors.push_back(Utf8FromCp1251(compiler.Place(d.where) + d.text));
  }
  outcome.log = log.lines;
  return outcome;
}

struct ErrorCase {
  const char* what;
  Dialect dialect;
  const char* source;
  const char* error;  // the first error, whole
};

TEST(DialectErrors, NameTheSymbolTheLineAndTheFile) {
  // Only the first error is compared, and it must match exactly. The mutually dependent EQU pair
  // is the one message with no line number, and the redefined label names the line of its first
  // definition along with the file.
  const ErrorCase cases[] = {
      {"a label defined twice names both lines", Dialect::Pasmo,
       " org 0\nstart: nop\n nop\nstart: ret\n",
       "proj/main.asm:4: Метка start уже определена в строке proj/main.asm:2"},
      {"labels differing in case are two labels", Dialect::Sjasmplus,
       " org 0\nBall: nop\nball: nop\n jp Ball\n jp BALL\n",
       "proj/main.asm:5: Символ BALL не определён"},
      {"an unknown symbol is named", Dialect::Pasmo, " org 0\n ld a,nosuch+1\n",
       "proj/main.asm:2: Символ nosuch не определён"},
      {"an unknown mnemonic is named", Dialect::Sjasmplus, " org 0\n lod a,1\n",
       "proj/main.asm:2: Неизвестная команда или директива lod"},
      {"a value that never settles names its symbol", Dialect::Pasmo,
       " org 0\nx equ y + 1\ny equ x + 1\n",
       "proj/main.asm: Значение символа x не устанавливается"},
      {"IF without ENDIF", Dialect::Sjasmplus, " org 0\n if 1\n nop\n",
       "proj/main.asm:2: IF без ENDIF"},
      {"MACRO without ENDM", Dialect::Pasmo, " org 0\nm macro\n nop\n",
       "proj/main.asm:2: MACRO без ENDM"},
      {"a SAVE path leaving the source's folder", Dialect::Sjasmplus,
       " device zxspectrum48\n org #8000\n nop\n savebin \"../out.bin\", #8000, 1\n",
       "proj/main.asm:4: Путь ../out.bin выходит за папку исходного файла"},
      {"an absolute SAVE path", Dialect::Sjasmplus,
       " device zxspectrum48\n org #8000\n savesna \"/tmp/x.sna\", #8000\n",
       "proj/main.asm:3: Путь /tmp/x.sna выходит за папку исходного файла"},
      {"code past #FFFF stops the pass", Dialect::Pasmo, " org #FFFF\n ld hl,0\n",
       "proj/main.asm:2: Адрес 0x10000 вне памяти #0000..#FFFF"},
      {"a repetition count out of bounds", Dialect::Sjasmplus, " dup 100000\n nop\n edup\n",
       "proj/main.asm:1: Слишком большое число повторений 100000"},
      {"a macro that calls itself", Dialect::Pasmo, "m macro\n m\n endm\n m\n",
       "proj/main.asm:2: Слишком глубокое вложение макросов (больше 64)"},
      {"a missing included file", Dialect::Pasmo, " include \"nothere.asm\"\n",
       "proj/main.asm:1: Файл nothere.asm не найден"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome outcome = Assemble(c.dialect, c.source);
    EXPECT_FALSE(outcome.compiled);
    // ASSERT stops this case before front() is read on an empty list.
    ASSERT_FALSE(outcome.errors.empty());
    EXPECT_EQ(outcome.errors.front(), c.error);
  }
}

TEST(DialectErrors, AnErrorInAnIncludedFileNamesThatFile) {
  MemoryFiles files;
  files.files["proj/lib/util.asm"] = "util: nop\n ld a,missing\n";
  const Outcome outcome =
      Assemble(Dialect::Sjasmplus, " org 0\n include \"lib/util.asm\"\n call util\n", files);
  ASSERT_EQ(outcome.errors.size(), 1u);
  EXPECT_EQ(outcome.errors[0], "proj/lib/util.asm:2: Символ missing не определён");
}

TEST(DialectErrors, FilesThatIncludeEachOtherAreRefused) {
  MemoryFiles files;
  files.files["proj/a.asm"] = " include \"b.asm\"\n";
  files.files["proj/b.asm"] = " include \"a.asm\"\n";
  // main.asm exists in the map so that including it by name reaches the self-inclusion check
  // rather than a missing-file error.
  files.files["proj/main.asm"] = "";
  const Outcome outcome = Assemble(Dialect::Pasmo, " include \"a.asm\"\n", files);
  ASSERT_FALSE(outcome.errors.empty());
  // The cycle a -> b -> a is reported at the line where b includes a, and it names a's resolved
  // path.
  EXPECT_EQ(outcome.errors[0], "proj/b.asm:1: Файл proj/a.asm включает сам себя");
  const Outcome self = Assemble(Dialect::Pasmo, " include \"main.asm\"\n", files);
  ASSERT_FALSE(self.errors.empty());
  EXPECT_EQ(self.errors[0], "proj/main.asm:1: Файл proj/main.asm включает сам себя");
}

TEST(DialectErrors, AnUnsavedTextIncludesNothing) {
  // With an empty path there is no folder to search, so the only error asks the user to save the
  // source.
  const Outcome outcome = Assemble(Dialect::Pasmo, " incbin \"x.bin\"\n", {}, "");
  ASSERT_EQ(outcome.errors.size(), 1u);
  EXPECT_EQ(outcome.errors[0],
            "<stdin>:1: Сохраните исходный файл: INCLUDE и INCBIN ищут файлы рядом с ним");
}

TEST(DialectErrors, AtMostTwentyErrorsAreLogged) {
  std::string source = " org 0\n";
  for (int i = 0; i < 25; ++i) source += " ld a,unknown" + std::to_string(i) + "\n";
  const Outcome outcome = Assemble(Dialect::Pasmo, source);
  // All 25 errors are kept as diagnostics, even though the log stops after twenty.
  EXPECT_EQ(outcome.errors.size(), 25u);
  // The log: its first line, twenty errors in source order, then the line that says so.
  ASSERT_EQ(outcome.log.size(), 22u);
  EXPECT_EQ(outcome.log[1], "proj/main.asm:2: Символ unknown0 не определён");
  EXPECT_EQ(outcome.log[20], "proj/main.asm:21: Символ unknown19 не определён");
  EXPECT_EQ(outcome.log[21], "Слишком много ошибок, компиляция остановлена");
}

TEST(DialectErrors, OutputHasABound) {
  // Each ORG starts over, so no address overflows: only the total stops it.
  const Outcome outcome = Assemble(Dialect::Sjasmplus, " dup 300\n org 0\n ds 65536, 1\n edup\n");
  ASSERT_FALSE(outcome.errors.empty());
  EXPECT_EQ(outcome.errors[0],
            "proj/main.asm:3: Слишком большой объём кода (больше 16777216 байт)");
}

TEST(DialectAssembly, IncludeAndIncbinSearchBesideTheFileThenTheFolders) {
  MemoryFiles files;
  files.files["proj/main.asm"] = "";
  files.files["proj/sub/part.asm"] = " include \"near.asm\"\n incbin \"far.bin\", 1, 2\n";
  files.files["proj/sub/near.asm"] = " db 1\n";
  files.files["lib/far.bin"] = std::string("\x10\x20\x30\x40", 4);
  DialectOptions options;
  options.dialect = Dialect::Pasmo;
  options.includeFolders = {"lib"};
  // The display name main.asm differs from the path; lookups go by the path, whose folder is proj.
  DialectCompiler compiler(options, files, "proj/main.asm", "main.asm");
  const SourceLines lines(std::string(" org 0\n include \"sub/part.asm\"\n"));
  LogLines log;
  ASSERT_TRUE(compiler.Compile(lines, log));
  // near.asm is found beside part.asm in proj/sub and gives 01. far.bin is not there, so it is
  // found in the lib include folder, and offset 1 with length 2 takes 20 30.
  EXPECT_EQ(compiler.pageBytes(MainPage), (std::vector<std::uint8_t>{0x01, 0x20, 0x30}));
}

TEST(DialectAssembly, LogOpensWithTheDialectAndShowsDisplayOnce) {
  const Outcome outcome =
      Assemble(Dialect::Sjasmplus, " org #8000\n display \"at \", fwd\n nop\nfwd: ret\n");
  ASSERT_TRUE(outcome.compiled);
  // The forward label fwd already shows its final value, 0x8001 (org #8000 plus the one-byte nop),
  // and the DISPLAY line appears once. The length 2 counts the nop and the ret.
  EXPECT_EQ(outcome.log, (std::vector<std::string>{"Старт компиляции (sjasmplus)", "> at 0x8001",
                                                   "Код создан. Длина 2 байт"}));
}

}  // namespace
