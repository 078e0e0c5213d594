/*
 * Turns a finished pasmo or sjasmplus assembly into its side files. BuildDialectListing walks the
 * assembly's listing records, reads each record's bytes from the raw memory buffer at its
 * rawOffset, and quotes the source line converted from Windows-1251 to UTF-8. BuildDialectSymbols
 * writes one EQU line per symbol. WriteSaveDirectives handles the save requests in source order
 * and keeps one tape buffer per path, so tape blocks aimed at one path pile up across requests. It
 * writes each result with WriteFileAtomically and stops at the first error.
 */
#include "DialectFiles.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string_view>

#include "ByteText.h"
#include "Cp1251.h"
#include "DialectCompiler.h"
#include "TapeImage.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A record longer than this shows only its first 16 bytes followed by " +N" for the rest, so a
// record of length 20 ends in " +4".
constexpr std::uint32_t ShownBytes = 16;

// Each block is preceded by its length as a little-endian word, so a 19-byte header is preceded by
// 0x13 0x00.
void AppendTapeBlock(Bytes& tape, const Bytes& block) {
  tape.push_back(static_cast<std::uint8_t>(block.size() & 0xFF));
  tape.push_back(static_cast<std::uint8_t>(block.size() >> 8));
  tape.insert(tape.end(), block.begin(), block.end());
}

// Only the low 16 bits are kept, low byte first: 0x12345 gives 0x45 then 0x23.
void AppendWord(Bytes& bytes, std::int64_t word) {
  bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>((word >> 8) & 0xFF));
}

// What SAVETAP asks for, as the ROM saves it: a header (type 0 for a BASIC program, 3 for
// bytes; its name padded to ten characters) unless headless, then the data block.
void AppendSavedBlocks(Bytes& tape, const SaveRequest& request) {
  // The header is 19 bytes: flag 0, type, ten name bytes, length, two parameters and a checksum.
  // Names longer than ten characters are cut to ten.
  if (request.kind != SaveKind::TapeHeadless) {
    Bytes header;
    header.push_back(0x00);
    header.push_back(request.kind == SaveKind::TapeBasic ? 0x00 : 0x03);
    for (std::size_t i = 0; i < 10; ++i) {
      header.push_back(i < request.name.size() ? static_cast<std::uint8_t>(request.name[i]) : ' ');
    }
    AppendWord(header, static_cast<std::int64_t>(request.bytes.size()));
    AppendWord(header, request.parameter1);
    AppendWord(header, request.parameter2);
    header.push_back(TapChecksum(header));
    AppendTapeBlock(tape, header);
  }
  Bytes block;
  block.reserve(request.bytes.size() + 2);
  // The data block starts with the low byte of the request's flag, and its checksum covers that
  // flag and all the data.
  block.push_back(static_cast<std::uint8_t>(request.flag & 0xFF));
  for (const std::uint8_t byte : request.bytes) block.push_back(byte);
  block.push_back(TapChecksum(block));
  AppendTapeBlock(tape, block);
}

}  // namespace

OutputImage BuildDialectListing(const DialectCompiler& compiler) {
  OutputImage image;
  Bytes& out = image.bytes;
  const DialectAssembler& assembly = compiler.assembly();
  const std::vector<std::uint8_t>& raw = assembly.memory().raw();
  for (const ListingRecord& record : assembly.listing()) {
    const std::string& file = assembly.fileNames()[static_cast<std::size_t>(record.where.file)];
    AppendText(out, file);
    out.push_back(':');
    AppendText(out, std::to_string(record.where.line));
    out.push_back('\t');
    AppendHexDigits(out, static_cast<std::uint32_t>(record.address) & 0xFFFF, WordHexDigits);
    out.push_back('\t');
    const std::uint32_t shown = std::min(record.length, ShownBytes);
    // Stops at the end of the raw buffer even when the record claims more bytes than remain.
    for (std::uint32_t k = 0; k < shown && record.rawOffset + k < raw.size(); ++k) {
      if (k > 0) out.push_back(' ');
      AppendHexDigits(out, raw[record.rawOffset + k], ByteHexDigits);
    }
    if (record.length > shown) {
      AppendText(out, " +");
      AppendText(out, std::to_string(record.length - shown));
    }
    out.push_back('\t');
    AppendText(out, Utf8FromCp1251(assembly.SourceLine(record.where.file, record.where.line)));
    out.push_back('\n');
  }
  return image;
}

OutputImage BuildDialectSymbols(const DialectCompiler& compiler) {
  OutputImage image;
  for (const SymbolDefinition& symbol : compiler.assembly().symbols()) {
    AppendText(image.bytes, Utf8FromCp1251(symbol.name));
    AppendText(image.bytes, ": EQU 0x");
    // The value is cast to 32 bits, so a negative value prints in two's complement.
    AppendHexDigits(image.bytes, static_cast<std::uint32_t>(symbol.value), LongHexDigits);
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
    // EmptyTape leaves `bytes` empty, so the path is written as an empty file. Each tape request
    // rewrites its file with every block gathered for that path so far.
    switch (request.kind) {
      case SaveKind::Snapshot: {
        // Built as 128K here, but SnapshotModel48K may still choose 48K. If the snapshot is
        // refused, the loop returns before writing, and the last outcome carries the reason.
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
      case SaveKind::TapeCode:
      case SaveKind::TapeBasic:
      case SaveKind::TapeHeadless: {
        Bytes& tape = tapes[request.path];
        AppendSavedBlocks(tape, request);
        bytes = tape;
        break;
      }
    }
    outcome.error = WriteFileAtomically(request.path, bytes);
    // Later requests are not attempted once one write fails.
    if (!outcome.error.empty()) return outcomes;
  }
  return outcomes;
}
