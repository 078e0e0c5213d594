#include "DialectFiles.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string_view>

#include "Cp1251.h"
#include "DialectCompiler.h"
#include "TapeImage.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t ShownBytes = 16;

void Append(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

void AppendHex(Bytes& out, std::uint32_t value, int digits) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    out.push_back(Digits[(value >> shift) & 15]);
}

// A tape block of ROM-saved bytes: a header named `name` for `length` bytes at `start`, then
// the data, each with its flag and checksum.
void AppendCodeBlocks(Bytes& tape, const std::string& name, std::uint16_t start,
                      const Bytes& data) {
  Bytes header;
  header.push_back(0x00);
  header.push_back(0x03);
  for (std::size_t i = 0; i < 10; ++i) {
    header.push_back(i < name.size() ? static_cast<std::uint8_t>(name[i]) : ' ');
  }
  const auto length = static_cast<std::uint16_t>(data.size());
  for (const std::uint16_t word : {length, start, static_cast<std::uint16_t>(0x8000)}) {
    header.push_back(static_cast<std::uint8_t>(word & 0xFF));
    header.push_back(static_cast<std::uint8_t>(word >> 8));
  }
  header.push_back(TapChecksum(header));
  Bytes block;
  block.reserve(data.size() + 2);
  block.push_back(0xFF);
  for (const std::uint8_t byte : data) block.push_back(byte);
  block.push_back(TapChecksum(block));
  for (const Bytes* part : {&header, &block}) {
    tape.push_back(static_cast<std::uint8_t>(part->size() & 0xFF));
    tape.push_back(static_cast<std::uint8_t>(part->size() >> 8));
    tape.insert(tape.end(), part->begin(), part->end());
  }
}

}  // namespace

OutputImage BuildDialectListing(const DialectCompiler& compiler) {
  OutputImage image;
  Bytes& out = image.bytes;
  const DialectAssembler& assembly = compiler.assembly();
  const std::vector<std::uint8_t>& raw = assembly.memory().raw();
  for (const ListingRecord& record : assembly.listing()) {
    const std::string& file = assembly.fileNames()[static_cast<std::size_t>(record.where.file)];
    Append(out, file);
    out.push_back(':');
    Append(out, std::to_string(record.where.line));
    out.push_back('\t');
    AppendHex(out, static_cast<std::uint32_t>(record.address) & 0xFFFF, 4);
    out.push_back('\t');
    const std::uint32_t shown = std::min(record.length, ShownBytes);
    for (std::uint32_t k = 0; k < shown && record.rawOffset + k < raw.size(); ++k) {
      if (k > 0) out.push_back(' ');
      AppendHex(out, raw[record.rawOffset + k], 2);
    }
    if (record.length > shown) {
      Append(out, " +");
      Append(out, std::to_string(record.length - shown));
    }
    out.push_back('\t');
    Append(out, Utf8FromCp1251(assembly.SourceLine(record.where.file, record.where.line)));
    out.push_back('\n');
  }
  return image;
}

OutputImage BuildDialectSymbols(const DialectCompiler& compiler) {
  OutputImage image;
  for (const SymbolDefinition& symbol : compiler.assembly().symbols()) {
    Append(image.bytes, Utf8FromCp1251(symbol.name));
    Append(image.bytes, ": EQU 0x");
    AppendHex(image.bytes, static_cast<std::uint32_t>(symbol.value), 8);
    image.bytes.push_back('\n');
  }
  return image;
}

std::vector<SaveOutcome> WriteSaveDirectives(const DialectCompiler& compiler) {
  std::vector<SaveOutcome> outcomes;
  // A tape is built whole in memory and written once per directive, so EMPTYTAP then
  // SAVETAP gives one file holding every block.
  std::map<std::string, Bytes> tapes;
  for (const SaveRequest& request : compiler.assembly().saves()) {
    SaveOutcome& outcome = outcomes.emplace_back();
    outcome.path = request.path;
    Bytes bytes;
    switch (request.kind) {
      case SaveKind::Snapshot: {
        OutputImage snapshot = BuildSNA(compiler, false);
        if (!snapshot.error.empty()) {
          outcome.error = snapshot.error;
          return outcomes;
        }
        outcome.warnings = std::move(snapshot.warnings);
        bytes = std::move(snapshot.bytes);
        break;
      }
      case SaveKind::Binary:
        bytes = request.bytes;
        break;
      case SaveKind::EmptyTape:
        tapes[request.path].clear();
        break;
      case SaveKind::TapeCode: {
        Bytes& tape = tapes[request.path];
        AppendCodeBlocks(tape, request.name, static_cast<std::uint16_t>(request.start),
                         request.bytes);
        bytes = tape;
        break;
      }
    }
    outcome.error = WriteFileAtomically(request.path, bytes);
    if (!outcome.error.empty()) return outcomes;
  }
  return outcomes;
}
