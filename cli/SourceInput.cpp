#include "SourceInput.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "Cp1251.h"
#include "LargePages.h"

namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

std::string ReadStream(std::FILE* stream, std::string& bytes) {
  char buffer[1 << 16];
  while (true) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, stream);
    bytes.append(buffer, got);
    if (got < sizeof buffer) break;
  }
  return std::ferror(stream) ? std::strerror(errno) : "";
}

// Room for a file of known size, taken before it is read (see AdviseLargePages).
void ReserveForFile(std::FILE* file, std::string& bytes) {
  struct stat status;
  if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) return;
  const auto size = static_cast<std::uintmax_t>(status.st_size);
  if (size >= bytes.max_size()) return;
  bytes.reserve(static_cast<std::size_t>(size));
  AdviseLargePages(bytes.data(), bytes.capacity());
}

// The first CR or LF at or after `pos`, or the end. Eight characters are tested at once where
// the machine's byte order allows: the scan over the whole source was a tenth of the work of a
// large compile when done character by character.
std::size_t FindLineEnd(std::string_view text, std::size_t pos) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t Ones = 0x0101010101010101ULL;
    constexpr std::uint64_t Highs = 0x8080808080808080ULL;
    // Flags every zero byte, and some bytes above a zero byte; the lowest flag is always exact.
    const auto zeroBytes = [](std::uint64_t v) { return (v - Ones) & ~v & Highs; };
    for (; pos + 8 <= text.size(); pos += 8) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + pos, 8);
      const std::uint64_t ends = zeroBytes(word ^ (Ones * '\r')) | zeroBytes(word ^ (Ones * '\n'));
      if (ends != 0) return pos + static_cast<std::size_t>(std::countr_zero(ends)) / 8;
    }
  }
  while (pos < text.size() && text[pos] != '\r' && text[pos] != '\n') ++pos;
  return pos;
}

}  // namespace

std::string ReadSourceBytes(const std::string& path, std::string& bytes) {
  bytes.clear();
  if (path == "-") return ReadStream(stdin, bytes);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::strerror(errno);
  ReserveForFile(file, bytes);
  std::string error = ReadStream(file, bytes);
  std::fclose(file);
  return error;
}

std::string DecodeSource(std::string_view bytes, SourceEncoding encoding) {
  std::string text(bytes);
  DecodeSourceInPlace(text, encoding);
  return text;
}

void DecodeSourceInPlace(std::string& text, SourceEncoding encoding) {
  std::string_view bytes = text;
  const bool marked = bytes.substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark;
  if (encoding == SourceEncoding::Auto) {
    const bool nonAscii = std::any_of(bytes.begin(), bytes.end(),
                                      [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    encoding =
        marked || (nonAscii && IsValidUtf8(bytes)) ? SourceEncoding::Utf8 : SourceEncoding::Cp1251;
  }
  if (encoding == SourceEncoding::Cp1251) return;
  if (marked) bytes.remove_prefix(Utf8ByteOrderMark.size());
  text = Cp1251FromUtf8(bytes);
}

std::vector<std::string> SplitSourceLines(std::string_view text) {
  const SourceLines source{std::string(text)};
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(source.LineCount()));
  std::string scratch;
  for (int i = 0; i < source.LineCount(); ++i) lines.emplace_back(source.LineView(i, scratch));
  return lines;
}

SourceLines::SourceLines(std::string text) : text_(std::move(text)) {
  // Counting the LFs first, a scan the compiler vectorises, sizes the starts of most sources
  // in one step; a source of CR line ends grows them as it goes.
  starts_.reserve(static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n')) + 2);
  const std::size_t size = text_.size();
  std::size_t start = 0;
  while (start < size) {
    starts_.push_back(start);
    const std::size_t end = FindLineEnd(text_, start);
    start = end + 1;
    if (end + 1 < size && text_[end] == '\r' && text_[end + 1] == '\n') ++start;  // CR LF
  }
  starts_.push_back(size);
}

int SourceLines::LineCount() const { return static_cast<int>(starts_.size()) - 1; }

std::string SourceLines::Line(int i) const { return std::string(View(i)); }

std::string_view SourceLines::LineView(int i, std::string&) const { return View(i); }

std::string_view SourceLines::View(int i) const {
  const std::size_t start = starts_[static_cast<std::size_t>(i)];
  std::size_t end = starts_[static_cast<std::size_t>(i) + 1];
  // A line holds no CR or LF of its own, so what ends it is exactly LF, CR or CR LF.
  if (end > start && text_[end - 1] == '\n') --end;
  if (end > start && text_[end - 1] == '\r') --end;
  return std::string_view(text_).substr(start, end - start);
}
