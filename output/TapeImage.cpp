/*
 * Builds a .tap tape image of four blocks. The first two are a header and data for a three-line
 * BASIC loader (CLEAR origin - 1, LOAD "" CODE origin, RANDOMIZE USR entry), and the last two are
 * a header and data for the main page's code. Each block is a flag byte, its payload and an XOR
 * checksum, and AppendTapBlock puts its 16-bit length in front of it. Code longer than
 * MaxTapeCodeLength yields only an error and no bytes.
 */
#include "TapeImage.h"

#include <string>
#include <string_view>

#include "MIRTCompiler.h"
#include "OutputImages.h"
#include "OutputTexts.h"

namespace {

// BASIC tokens of the loader.
constexpr std::uint8_t TokenClear = 0xFD;
constexpr std::uint8_t TokenLoad = 0xEF;
constexpr std::uint8_t TokenCode = 0xAF;
constexpr std::uint8_t TokenRandomize = 0xF9;
constexpr std::uint8_t TokenUsr = 0xC0;
constexpr std::uint8_t NumberMarker = 0x0E;
constexpr std::uint8_t LineEnd = 0x0D;

constexpr std::uint8_t HeaderFlag = 0x00;
constexpr std::uint8_t DataFlag = 0xFF;
constexpr std::uint8_t ProgramBlock = 0x00;
constexpr std::uint8_t BytesBlock = 0x03;
// It matches the number of the first line LoaderDataBlock writes.
constexpr int AutostartLine = 10;

// Stores low byte first and keeps only the low 16 bits.
void AppendWord(std::vector<std::uint8_t>& bytes, int value) {
  bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// The ROM header holds a ten-character name padded with spaces.
void AppendName(std::vector<std::uint8_t>& bytes, std::string_view name) {
  // Longer names are cut to ten characters, and "Prog" becomes "Prog" followed by six spaces.
  const std::string padded = (std::string(name) + std::string(10, ' ')).substr(0, 10);
  bytes.insert(bytes.end(), padded.begin(), padded.end());
}

// Stored BASIC line: number high byte first, then the length of the rest low byte first.
void AppendBasicLine(std::vector<std::uint8_t>& program, int number,
                     const std::vector<std::uint8_t>& line) {
  program.push_back(static_cast<std::uint8_t>((number >> 8) & 0xFF));
  program.push_back(static_cast<std::uint8_t>(number & 0xFF));
  // Only the length's low byte is taken and the high byte is written as 0, so a line's rest must
  // stay under 256 bytes.
  program.push_back(static_cast<std::uint8_t>(line.size() & 0xFF));
  program.push_back(0x00);
  program.insert(program.end(), line.begin(), line.end());
}

std::vector<std::uint8_t> LoaderDataBlock(std::int32_t origin, std::int32_t entry) {
  std::vector<std::uint8_t> block{DataFlag};
  std::vector<std::uint8_t> line;

  line = {TokenClear};
  // RAMTOP goes just below the code, as in the snapshot's RamImage.
  AppendBasicNumber(line, origin - 1);
  line.push_back(LineEnd);
  AppendBasicLine(block, 10, line);

  line = {TokenLoad, '"', '"', ' ', TokenCode};
  AppendBasicNumber(line, origin);
  line.push_back(LineEnd);
  AppendBasicLine(block, 20, line);

  line = {TokenRandomize, TokenUsr};
  AppendBasicNumber(line, entry);
  line.push_back(LineEnd);
  AppendBasicLine(block, 30, line);

  // The checksum covers the flag byte as well as the program.
  block.push_back(TapChecksum(block));
  return block;
}

// 1 flag + 1 type + 10 name + 3 words + 1 checksum = 19 bytes.
std::vector<std::uint8_t> HeaderBlock(std::uint8_t type, std::string_view name, int length,
                                      int parameter1, int parameter2) {
  std::vector<std::uint8_t> block{HeaderFlag, type};
  AppendName(block, name);
  AppendWord(block, length);
  AppendWord(block, parameter1);
  AppendWord(block, parameter2);
  block.push_back(TapChecksum(block));
  return block;
}

// The length counts the flag and checksum bytes.
void AppendTapBlock(std::vector<std::uint8_t>& tape, const std::vector<std::uint8_t>& block) {
  AppendWord(tape, static_cast<int>(block.size()));
  tape.insert(tape.end(), block.begin(), block.end());
}

}  // namespace

// Empty input gives 0.
std::uint8_t TapChecksum(const std::vector<std::uint8_t>& bytes) {
  std::uint8_t sum = 0;
  for (const std::uint8_t byte : bytes) {
    sum ^= byte;
  }
  return sum;
}

// For 24576 (#6000) it appends "24576", then #0E, 00, 00, #00, #60, 00. Only the low 16 bits reach
// the binary form, while the text shows the full value.
void AppendBasicNumber(std::vector<std::uint8_t>& bytes, std::int32_t value) {
  const std::string text = std::to_string(value);
  bytes.insert(bytes.end(), text.begin(), text.end());
  bytes.push_back(NumberMarker);
  bytes.push_back(0x00);
  bytes.push_back(0x00);
  bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
  bytes.push_back(0x00);
}

OutputImage BuildTAP(const Compiler& compiler) {
  OutputImage image;
  const std::int32_t origin = compiler.origin();
  const int codeLength = compiler.pageSize(MainPage);
  // On this path image.bytes stays empty.
  if (codeLength > MaxTapeCodeLength) {
    image.error = OutputMessage(OutputText::TapeCodeTooLong,
                                {std::to_string(codeLength), std::to_string(MaxTapeCodeLength)});
    return image;
  }

  const std::vector<std::uint8_t> loader = LoaderDataBlock(origin, compiler.entry());
  // The header records the program's length without the flag and checksum bytes.
  const int loaderLength = static_cast<int>(loader.size()) - 2;
  // The loader has no variables, so the variables area starts right after the program.
  const std::vector<std::uint8_t> loaderHeader =
      HeaderBlock(ProgramBlock, "Prog", loaderLength, AutostartLine, loaderLength);

  std::vector<std::uint8_t> code{DataFlag};
  // The extra two bytes are for the flag and the checksum.
  code.reserve(static_cast<std::size_t>(codeLength) + 2);
  for (int i = 0; i < codeLength; ++i) {
    code.push_back(compiler.pageByte(MainPage, i));
  }
  code.push_back(TapChecksum(code));
  // The third header word is 0 here, not the 32768 that SAVE ... CODE writes.
  const std::vector<std::uint8_t> codeHeader =
      HeaderBlock(BytesBlock, "Code", codeLength, origin, 0);

  // Each header comes before its data, and the loader's LOAD "" CODE reads the code header and
  // block that follow it on the tape.
  AppendTapBlock(image.bytes, loaderHeader);
  AppendTapBlock(image.bytes, loader);
  AppendTapBlock(image.bytes, codeHeader);
  AppendTapBlock(image.bytes, code);
  return image;
}
