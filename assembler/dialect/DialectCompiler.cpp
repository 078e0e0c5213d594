/*
 * Puts a pasmo or sjasmplus assembly behind the Compiler results every writer reads. Compile
 * empties the previous results, runs DialectAssembler, and writes its displayed lines and then its
 * errors to the log. Only a successful assembly reaches BuildResults, which copies the assembled
 * memory into the main page and fills in the origin, entry, code file and device image.
 */
#include "DialectCompiler.h"

#include <algorithm>

#include "DialectTexts.h"

DialectCompiler::DialectCompiler(const DialectOptions& options, FileReader& reader,
                                 std::string mainPath, std::string mainName)
    : options_(options),
      assembler_(options_, reader),
      mainPath_(std::move(mainPath)),
      mainName_(std::move(mainName)) {}

std::string DialectCompiler::Place(const SourceLocation& where) const {
  const auto& names = assembler_.fileNames();
  // A message with no line or an unknown file, such as the {0, 0} of an unsettled symbol, is
  // placed under the main name; {1, 12} with "lib.asm" as file 1 gives "lib.asm:12: ".
  if (where.line <= 0 || where.file < 0 || static_cast<std::size_t>(where.file) >= names.size()) {
    return mainName_ + ": ";
  }
  return names[static_cast<std::size_t>(where.file)] + ":" + std::to_string(where.line) + ": ";
}

bool DialectCompiler::Compile(const SourceText& source, MessageLog& log) {
  // A failed compile must leave none of the previous compile's results behind.
  for (auto& page : pageBytes_) page.clear();
  listing_.clear();
  lineBytes_.clear();
  failedLine_ = 0;
  failureMessages_.clear();
  entry_.reset();
  codeFile_.reset();
  device_.reset();
  origin_ = 0;

  log.Clear();
  log.Append(DialectMessage(DialectText::CompileStarted, {DialectName(options_.dialect)}));
  const bool compiled = assembler_.Assemble(source, mainPath_, mainName_);
  // Displayed lines go to the log before any error.
  for (const std::string& line : assembler_.displayed()) log.Append(line);
  int errors = 0;
  for (const Diagnostic& diagnostic : assembler_.diagnostics()) {
    // Warnings are not logged and never set the failed line.
    if (diagnostic.warning) continue;
    // The 21st error is replaced by TooManyErrors, and the rest are not logged.
    if (++errors > MaxReportedErrors) {
      log.Append(DialectMessage(DialectText::TooManyErrors));
      break;
    }
    const std::string line = Place(diagnostic.where) + diagnostic.text;
    log.Append(line);
    // Only an error in the main source sets the failed line, and only the first.
    if (failedLine_ == 0 && diagnostic.where.file == 0) failedLine_ = diagnostic.where.line;
    failureMessages_.push_back(line);
  }
  // A failed assembly builds no results, so the results stay as emptied above.
  if (!compiled) return false;
  BuildResults();
  log.Append(DialectMessage(DialectText::CodeBuilt, {std::to_string(pageSize(MainPage))}));
  return true;
}

void DialectCompiler::BuildResults() {
  const DialectMemory& memory = assembler_.memory();
  if (memory.written()) {
    origin_ = memory.lowest();
    std::vector<std::uint8_t>& main = pageBytes_[MainPage];
    // Bytes written at #8000 and #8002 give three bytes from origin #8000, the middle one read
    // from memory; an int32 counter lets the loop end when highest is #FFFF.
    for (std::int32_t address = memory.lowest(); address <= memory.highest(); ++address) {
      main.push_back(memory.Read(static_cast<std::uint16_t>(address)));
    }
  } else if (assembler_.firstOrigin()) {
    origin_ = static_cast<std::int32_t>(*assembler_.firstOrigin());
  }
  if (assembler_.startAddress()) entry_ = static_cast<std::int32_t>(*assembler_.startAddress());
  for (const SaveRequest& save : assembler_.saves()) {
    // A snapshot save gives the entry only where END gave none, and the first such save wins.
    if (save.kind == SaveKind::Snapshot && !entry_) entry_ = static_cast<std::int32_t>(save.start);
  }
  // Only sjasmplus keeps the memory's raw image as the code file.
  if (options_.dialect == Dialect::Sjasmplus) codeFile_ = memory.raw();
  if (memory.device() != DeviceModel::None) {
    DeviceImage device;
    device.model48K = memory.device() == DeviceModel::Spectrum48;
    if (device.model48K) {
      // The 48K device's pages are its four 16 KB quarters: RAM is pages 1 to 3.
      device.banks[5] = memory.page(1);
      device.banks[2] = memory.page(2);
      device.banks[0] = memory.page(3);
      device.topBank = 0;
    } else {
      // Other devices copy every page by number; topBank is the page in the last slot.
      for (int n = 0; n < PageCount; ++n)
        device.banks[static_cast<std::size_t>(n)] = memory.page(n);
      device.topBank = memory.SlotPage(SlotCount - 1);
    }
    device_ = std::move(device);
  }
}
