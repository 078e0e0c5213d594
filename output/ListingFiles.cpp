#include "ListingFiles.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ByteText.h"
#include "Cp1251.h"
#include "MIRTCompiler.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// More bytes than this on one line are counted, not shown: a DEFS would fill the screen.
constexpr std::uint32_t ShownBytes = 16;

void AppendDecimal(Bytes& out, std::int64_t value) {
  char text[24];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  AppendText(out, std::string_view(text, static_cast<std::size_t>(end - text)));
}

// Where the code of a PAGE line's page goes on: the next line stands there, and after the last
// line no ORG can have moved page 2's origin any more.
std::int32_t PageContinuation(const Compiler& compiler, std::size_t i) {
  const Listing& listing = compiler.listing();
  if (i + 1 < listing.size()) return listing[i + 1].address;
  const LineBytes& bytes = compiler.lineBytes()[i];
  const std::int32_t base = bytes.page == MainPage ? compiler.origin() : BankWindow;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(base) + bytes.offset);
}

// Field 2: the page, then the address or, on an EQU line, the value.
void AppendPlace(Bytes& out, const Compiler& compiler, std::size_t i) {
  const LineRecord& line = compiler.listing()[i];
  out.push_back(static_cast<std::uint8_t>('0' + compiler.lineBytes()[i].page));
  out.push_back(':');
  if (line.kind == LineKind::Equ) {
    const auto value = static_cast<std::uint32_t>(line.value);
    AppendHexDigits(out, value, value <= 0xFFFF ? WordHexDigits : LongHexDigits);
    return;
  }
  // A PAGE line belongs to neither page by its bytes; shown in the page it selects, it reads
  // like the lines that follow it.
  const std::int32_t address =
      line.kind == LineKind::Page ? PageContinuation(compiler, i) : line.address;
  AppendHexDigits(out, static_cast<std::uint32_t>(address) & 0xFFFF, WordHexDigits);
}

void AppendLineBytes(Bytes& out, const Compiler& compiler, const LineBytes& bytes) {
  const std::vector<std::uint8_t>& page = compiler.pageBytes(static_cast<int>(bytes.page));
  const std::uint32_t shown = std::min<std::uint32_t>(bytes.length, ShownBytes);
  for (std::uint32_t k = 0; k < shown; ++k) {
    if (k > 0) out.push_back(' ');
    AppendHexDigits(out, page[bytes.offset + k], ByteHexDigits);
  }
  if (bytes.length > shown) {
    AppendText(out, " +");
    AppendDecimal(out, bytes.length - shown);
  }
}

}  // namespace

OutputImage BuildListing(const Compiler& compiler, const SourceText& quoted) {
  OutputImage image;
  Bytes& out = image.bytes;
  const Listing& listing = compiler.listing();
  const LineBytesList& lineBytes = compiler.lineBytes();
  const std::size_t lines = std::min(listing.size(), lineBytes.size());
  for (std::size_t i = 0; i < lines; ++i) {
    AppendDecimal(out, static_cast<std::int64_t>(i) + 1);
    out.push_back('\t');
    AppendPlace(out, compiler, i);
    out.push_back('\t');
    AppendLineBytes(out, compiler, lineBytes[i]);
    out.push_back('\t');
    if (static_cast<int>(i) < quoted.LineCount())
      AppendText(out, quoted.LineView(static_cast<int>(i)));
    out.push_back('\n');
  }
  return image;
}

OutputImage BuildSymbols(const MIRTCompiler& compiler, SourceEncoding encoding) {
  OutputImage image;
  Bytes& out = image.bytes;
  const Listing& listing = compiler.listing();
  for (std::size_t i = 0; i < listing.size(); ++i) {
    const LineRecord& line = listing[i];
    // A label borne twice is the first line's, as for the assembler.
    if (line.label.empty() || compiler.labels().Find(listing, line.label) != static_cast<int>(i)) {
      continue;
    }
    if (IsReadAsCp1251(encoding)) {
      AppendText(out, line.label);
    } else {
      AppendText(out, Utf8FromCp1251(line.label));
    }
    AppendText(out, ": EQU 0x");
    AppendHexDigits(out, static_cast<std::uint32_t>(line.value), LongHexDigits);
    out.push_back('\n');
  }
  return image;
}
