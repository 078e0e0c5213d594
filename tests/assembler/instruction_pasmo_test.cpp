// The generated list of every documented instruction form, assembled by our assembler and
// by pasmo, compared line by line; and the same list checked for the size invariant.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AssemblerTestSupport.h"
#include "InstructionCorpus.h"
#include "LabelTable.h"
#include "Statement.h"

namespace {

namespace fs = std::filesystem;

// Reads raw bytes. A file that cannot be opened gives an empty string, because the iterator range
// is then empty.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// pasmo's symbol file: one "NAME<tabs>EQU 0ABCDH" per label.
std::map<std::string, int> ReadSymbols(const fs::path& path) {
  // The stream is read in whitespace-separated triples, and only those whose middle word is EQU
  // and whose value ends in H are kept. For example, "0ABCDH" parses as hex to 43981.
  std::map<std::string, int> symbols;
  std::istringstream in(ReadText(path));
  std::string name, equ, value;
  while (in >> name >> equ >> value) {
    if (equ == "EQU" && !value.empty() && value.back() == 'H') {
      symbols[name] = std::stoi(value.substr(0, value.size() - 1), nullptr, 16);
    }
  }
  return symbols;
}

struct PasmoOutput {
  std::vector<std::uint8_t> code;
  std::map<std::string, int> symbols;
};

// Assembles the lines with pasmo in a folder of the build tree; fails the test when pasmo is
// missing or rejects the source.
bool RunPasmo(const std::string& name, const std::vector<std::string>& lines, PasmoOutput& out) {
  // A missing pasmo fails the test rather than skipping it.
  if (std::system("command -v pasmo > /dev/null 2>&1") != 0) {
    ADD_FAILURE() << "pasmo is not installed (scripts/deps.sh installs it)";
    return false;
  }
  const fs::path dir = fs::path(ZXMIRT_BINARY_DIR) / "tests" / "pasmo";
  fs::create_directories(dir);
  const fs::path source = dir / (name + ".asm"), binary = dir / (name + ".bin"),
                 symbols = dir / (name + ".sym"), log = dir / (name + ".log");
  {
    std::ofstream file(source, std::ios::binary);
    for (const auto& line : lines) file << line << "\n";
  }
  // Removing the old binary means a run that writes none is never compared against an earlier
  // run's output.
  fs::remove(binary);
  // Everything pasmo prints goes to the log file, which is shown only when it rejects the source.
  const std::string command = "pasmo --bin \"" + source.string() + "\" \"" + binary.string() +
                              "\" \"" + symbols.string() + "\" > \"" + log.string() + "\" 2>&1";
  if (std::system(command.c_str()) != 0) {
    ADD_FAILURE() << "pasmo rejected " << name << ":\n" << ReadText(log);
    return false;
  }
  const std::string code = ReadText(binary);
  out.code.assign(code.begin(), code.end());
  out.symbols = ReadSymbols(symbols);
  return true;
}

// Each statement's bytes are compared on their own: ours come from its listing line (address minus
// origin, size bytes), and pasmo's lie between its label and the next one, or the end of the code
// for the last statement.
TEST(InstructionPasmoTest, EveryDocumentedFormGivesPasmosBytes) {
  const InstructionCorpus corpus;
  const auto lines = corpus.SourceLines();
  const auto& statements = corpus.Statements();

  MIRTCompiler compiler;
  LinesLog log;
  const SourceLines source = SourceOf(lines);
  ASSERT_TRUE(compiler.Compile(source, log)) << Utf8Lines(log.lines).back();

  PasmoOutput pasmo;
  ASSERT_TRUE(RunPasmo("corpus", lines, pasmo));

  int compared = 0, mismatches = 0;
  // The loop stops after 20 mismatches to keep the output readable; the count check below then
  // fails as well.
  for (std::size_t i = 0; i < statements.size() && mismatches < 20; ++i) {
    // Listing line i+1 holds statement i, and the message's "line i+2" is its 1-based source line.
    const LineRecord& line = compiler.listing()[i + 1];
    std::vector<std::uint8_t> ours;
    for (int k = 0; k < line.size; ++k) {
      ours.push_back(compiler.pageByte(MainPage, line.address - compiler.origin() + k));
    }

    const auto start = pasmo.symbols.find(InstructionCorpus::Label(i));
    ASSERT_NE(start, pasmo.symbols.end()) << "pasmo has no address for " << statements[i];
    const auto next = pasmo.symbols.find(InstructionCorpus::Label(i + 1));
    // Symbol values are addresses, so the corpus origin is subtracted to get offsets into pasmo's
    // binary.
    const int from = start->second - InstructionCorpus::Origin;
    const int to = next == pasmo.symbols.end() ? static_cast<int>(pasmo.code.size())
                                               : next->second - InstructionCorpus::Origin;
    ASSERT_TRUE(from >= 0 && from <= to && to <= static_cast<int>(pasmo.code.size()));
    const std::vector<std::uint8_t> theirs(pasmo.code.begin() + from, pasmo.code.begin() + to);

    ++compared;
    if (ours != theirs) {
      ++mismatches;
      ADD_FAILURE() << "line " << i + 2 << ": " << statements[i] << "\n  ours:  " << SpacedHex(ours)
                    << "\n  pasmo: " << SpacedHex(theirs);
    }
  }
  EXPECT_EQ(compared, static_cast<int>(statements.size()));
  RecordProperty("compared_lines", compared);
}

// Pass 1 must count exactly the bytes pass 2 writes, or every later address is wrong.
TEST(InstructionPasmoTest, PassOneSizeEqualsTheEncodedLengthOfEveryForm) {
  // Only pass 1 runs here. EncodeStatement's hex has two digits per byte, so its length must be
  // twice the size pass 1 recorded, line by line.
  const InstructionCorpus corpus;
  const SourceLines source = SourceOf(corpus.SourceLines());
  StateWithLog c;
  ASSERT_TRUE(BuildLabelTable(source, c.state));
  for (std::size_t i = 0; i < c.listing.size(); ++i) {
    ListingLine line = c.listing.Line(i);
    const std::int32_t size = line.size;
    const std::string text =
        line.mnemonic.str() + " " + line.operand1.text.str() + "," + line.operand2.text.str();
    const std::string hex = EncodeStatement(c.state, line);
    EXPECT_EQ(hex.size(), 2 * static_cast<std::size_t>(size))
        << "line " << line.lineNumber << ": " << text << " gives " << hex;
  }
  // gtest builds the message only on failure, so front() is read only when the log has at least
  // one line.
  EXPECT_TRUE(c.log.lines.empty()) << c.Messages().front();
}

// The example program uses most of the instruction set in real code.
TEST(InstructionPasmoTest, TheExampleProgramGivesPasmosBytes) {
  // The carriage return is stripped so CRLF files read the same. Our compiler gets the Cp form of
  // each line, and pasmo gets the lines as read.
  std::istringstream text(ReadText(fs::path(ZXMIRT_SOURCE_DIR) / "examples" / "z80demo.asm"));
  std::vector<std::string> lines, cp1251Lines;
  for (std::string line; std::getline(text, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    cp1251Lines.push_back(Cp(line));
  }
  ASSERT_GT(lines.size(), 100u);

  MIRTCompiler compiler;
  LinesLog log;
  const SourceLines source = SourceOf(cp1251Lines);
  ASSERT_TRUE(compiler.Compile(source, log)) << Utf8Lines(log.lines).back();
  std::vector<std::uint8_t> ours;
  for (int i = 0; i < compiler.pageSize(MainPage); ++i)
    ours.push_back(compiler.pageByte(MainPage, i));

  PasmoOutput pasmo;
  ASSERT_TRUE(RunPasmo("z80demo", lines, pasmo));
  EXPECT_EQ(compiler.origin(), 32768);
  // Comparing spaced hex strings prints both byte runs readably when they differ.
  EXPECT_EQ(SpacedHex(ours), SpacedHex(pasmo.code));
}

}  // namespace
