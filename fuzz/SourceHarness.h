#pragma once
// One run of the source fuzzer: arbitrary bytes go through the source decoding of both front
// ends, are assembled as Windows-1251 lines, and every writer builds its image from the result.
// Shared by the fuzzer and by the test that replays the inputs it found, so a fixture fails the
// same way in both.
//
// Besides crashing, an input fails when the result breaks a rule every compile keeps; the
// returned text names the rule, empty when all hold.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Cp1251.h"
#include "LineSeams.h"
#include "ListingFiles.h"
#include "MIRTCompiler.h"
#include "Messages.h"
#include "OutputImages.h"
#include "SourceDecoding.h"

namespace fuzzing {

struct CompileResult {
  bool ok = false;
  std::vector<std::string> log;
  std::int32_t origin = 0;
  std::vector<std::vector<std::uint8_t>> pages;
  std::vector<std::string> pageHex;
  // The bytes pass 1 counted: the sizes of all listing lines.
  std::int64_t sized = 0;
  // Pass 2 recorded one place per line, and a page's places follow one another.
  bool linesTilePages = false;
  std::int32_t failedLine = 0;

  bool operator==(const CompileResult&) const = default;
};

inline bool LinesTilePages(const Compiler& compiler) {
  if (compiler.lineBytes().size() != compiler.listing().size()) return false;
  std::array<std::uint64_t, PageCount> filled{};
  for (const LineBytes& line : compiler.lineBytes()) {
    if (line.offset != filled[line.page]) return false;
    filled[line.page] += line.length;
  }
  for (int n = 0; n < PageCount; ++n) {
    if (filled[static_cast<std::size_t>(n)] != static_cast<std::uint64_t>(compiler.pageSize(n))) {
      return false;
    }
  }
  return true;
}

inline CompileResult Snapshot(bool ok, const LinesLog& log, const MIRTCompiler& compiler) {
  CompileResult result{ok, log.lines, compiler.origin(), {}, {}, 0};
  for (int n = 0; n < PageCount; ++n) {
    result.pages.push_back(compiler.pageBytes(n));
    result.pageHex.push_back(compiler.pageHex(n));
  }
  for (const LineRecord& line : compiler.listing()) result.sized += line.size;
  result.linesTilePages = ok && LinesTilePages(compiler);
  result.failedLine = compiler.failedLine();
  return result;
}

inline bool StartsWith(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

inline std::string CheckCompile(const CompileResult& result) {
  const std::string started = Cp1251FromUtf8("Старт компиляции");
  if (result.log.size() < 2 || result.log[0] != started)
    return "the log does not start the compile";
  if (!result.ok) {
    for (int n = 0; n < PageCount; ++n) {
      if (!result.pages[static_cast<std::size_t>(n)].empty()) {
        return "a failed compile left page " + std::to_string(n);
      }
    }
    if (!StartsWith(result.log.back(), Cp1251FromUtf8("Строка "))) {
      return "a failed compile does not end its log with the line that names the source line";
    }
    if (LineNumberOfLogLine(result.log.back()) != result.failedLine) {
      return "a failed compile keeps another line than its log names";
    }
    return {};
  }
  if (!result.linesTilePages) return "the places of the lines' bytes do not tile the pages";
  if (result.log.size() < PageCount) return "a successful compile logged no page lengths";
  std::int64_t total = 0;
  for (int n = 0; n < PageCount; ++n) {
    const std::string& hex = result.pageHex[static_cast<std::size_t>(n)];
    const std::size_t size = result.pages[static_cast<std::size_t>(n)].size();
    if (hex.size() != 2 * size) {
      return "page " + std::to_string(n) + " has hex text of odd length or lost bytes";
    }
    if (hex.find_first_not_of("0123456789ABCDEF") != std::string::npos) {
      return "page " + std::to_string(n) + " has a character that is not a hex digit";
    }
    const std::string lengthLine =
        Cp1251FromUtf8("Код создан. Длина ") + std::to_string(size) + Cp1251FromUtf8(" байт");
    if (result.log[result.log.size() - PageCount + static_cast<std::size_t>(n)] != lengthLine) {
      return "the length line of page " + std::to_string(n) + " is wrong";
    }
    total += static_cast<std::int64_t>(size);
  }
  // Pass 1 placed every label by these sizes; pass 2 must produce exactly as many bytes.
  if (result.sized != total) {
    return "pass 1 sized " + std::to_string(result.sized) + " bytes, pass 2 produced " +
           std::to_string(total);
  }
  return {};
}

inline unsigned Word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | static_cast<unsigned>(bytes[at + 1]) << 8;
}

// The tape is four blocks, each with its length word, flag byte and a checksum that makes
// the XOR of the block zero; the code block carries page 2 and the code header its length.
inline std::string CheckTape(const OutputImage& image, const Compiler& compiler) {
  const std::vector<std::uint8_t>& tape = image.bytes;
  std::size_t at = 0;
  std::vector<std::size_t> blockStarts;
  std::vector<std::size_t> blockLengths;
  while (at < tape.size()) {
    if (at + 2 > tape.size()) return "a tape block length is cut off";
    const std::size_t length = Word(tape, at);
    at += 2;
    if (length < 2 || at + length > tape.size()) return "a tape block runs past the file";
    std::uint8_t check = 0;
    for (std::size_t i = at; i < at + length; ++i) check ^= tape[i];
    if (check != 0) return "a tape block has a wrong checksum";
    blockStarts.push_back(at);
    blockLengths.push_back(length);
    at += length;
  }
  if (blockStarts.size() != 4) return "the tape does not hold four blocks";
  const std::size_t code = blockStarts[3];
  const std::size_t size = static_cast<std::size_t>(compiler.pageSize(MainPage));
  if (blockLengths[3] != size + 2 || tape[code] != 0xFF) return "the code block is not page 2";
  for (std::size_t i = 0; i < size; ++i) {
    if (tape[code + 1 + i] != compiler.pageByte(MainPage, static_cast<int>(i))) {
      return "the code block is not page 2";
    }
  }
  if (Word(tape, blockStarts[2] + 12) != size) return "the code header's length is wrong";
  if (Word(tape, blockStarts[2] + 14) != (static_cast<unsigned>(compiler.origin()) & 0xFFFF)) {
    return "the code header's load address is not the origin";
  }
  return {};
}

inline std::string CheckImages(const Compiler& compiler) {
  const OutputImage code = BuildCode(compiler);
  if (code.error.empty()) {
    if (code.bytes != compiler.pageBytes(MainPage)) return "the code file is not page 2";
  }
  const OutputImage tape = BuildTAP(compiler);
  if (tape.error.empty()) {
    const std::string broken = CheckTape(tape, compiler);
    if (!broken.empty()) return broken;
  }
  // With every page empty the 128K form only adds fixed banks to the 48K one; skipping it
  // there nearly doubles the runs per second, as most mutated sources do not assemble.
  bool anyPage = false;
  for (int n = 0; n < PageCount; ++n) anyPage = anyPage || compiler.pageSize(n) != 0;
  for (const bool model48K : {true, false}) {
    if (!model48K && !anyPage) continue;
    const OutputImage snapshot = BuildSNA(compiler, model48K);
    if (!snapshot.error.empty()) continue;
    const std::size_t expected = model48K ? 49179 : 131103;
    if (snapshot.bytes.size() != expected) {
      return "a snapshot of " + std::to_string(snapshot.bytes.size()) + " bytes";
    }
  }
  return {};
}

// One listing line per source line, whatever the lines hold; a symbol line at most per line.
inline std::string CheckListingFiles(const MIRTCompiler& compiler, const SourceText& source) {
  const auto lines = [](const OutputImage& file) {
    return static_cast<std::size_t>(std::count(file.bytes.begin(), file.bytes.end(), '\n'));
  };
  if (lines(BuildListing(compiler, source)) != compiler.listing().size()) {
    return "the listing does not have one line per source line";
  }
  if (lines(BuildSymbols(compiler, SourceEncoding::Cp1251)) > compiler.listing().size()) {
    return "the symbol file has more lines than the source";
  }
  return {};
}

// The text codec meets the same untrusted bytes at the edge of the workbench and of the
// command line.
inline std::string CheckCodec(std::string_view bytes) {
  const std::string utf8 = Utf8FromCp1251(bytes);
  if (!IsValidUtf8(utf8)) return "Windows-1251 text decoded to invalid UTF-8";
  if (Cp1251FromUtf8(utf8) != bytes) return "Windows-1251 text changed on its way through UTF-8";
  // Taken as UTF-8: one byte out per sequence or stray byte read.
  if (Cp1251FromUtf8(bytes).size() > bytes.size()) return "UTF-8 decoding made bytes up";
  return {};
}

// The bytes as a source file: the command line decodes them to Windows-1251 directly, the
// workbench to UTF-8 for its editor, then saves them back.
inline std::string CheckSourceFile(std::string_view bytes) {
  const SourceEncoding encoding = DetectSourceEncoding(bytes);
  std::string cp1251(bytes);
  DecodeToCp1251(cp1251, encoding);
  const std::string editor = WithLfLineEnds(DecodeToUtf8(bytes, encoding));
  if (Cp1251FromUtf8(editor) != WithLfLineEnds(cp1251)) {
    return "the workbench and the command line read different texts";
  }
  SourceEncoding saved = encoding;
  const std::string written = EncodeSource(editor, saved);
  if (saved != encoding) return "saving an unedited file changed its encoding";
  std::string crLf;
  for (const char c : WithLfLineEnds(bytes)) {
    if (c == '\n') crLf += '\r';
    crLf += c;
  }
  if (written != crLf) return "an unedited file was saved with other bytes than its own";
  if (DetectSourceEncoding(written) != encoding) {
    return "a saved file reads back in another encoding";
  }
  return {};
}

// The whole run for one input.
inline std::string RunSource(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (std::string broken = CheckCodec(bytes); !broken.empty()) return broken;
  if (std::string broken = CheckSourceFile(bytes); !broken.empty()) return broken;
  // Every byte value reaches the assembler: the bytes are its Windows-1251 text unchanged.
  const SourceLines source{std::string(bytes)};

  MIRTCompiler compiler;
  LinesLog log;
  const bool ok = compiler.Compile(source, log);
  const CompileResult first = Snapshot(ok, log, compiler);
  std::string broken = CheckCompile(first);
  if (!broken.empty()) return broken;
  broken = CheckImages(compiler);
  if (!broken.empty()) return broken;
  if (ok) {
    broken = CheckListingFiles(compiler, source);
    if (!broken.empty()) return broken;
  }

  // The same object compiles the same source to the same result, whatever it held before.
  LinesLog again;
  const bool okAgain = compiler.Compile(source, again);
  if (!(Snapshot(okAgain, again, compiler) == first)) return "a second compile differs";
  return {};
}

}  // namespace fuzzing
