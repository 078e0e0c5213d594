#include "SourceDecoding.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include "Cp1251.h"
#include "LargePages.h"

namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// The length of the byte-order mark the bytes start with, where it is not text.
std::size_t MarkLength(std::string_view bytes, SourceEncoding encoding) {
  const bool marked = bytes.substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark;
  return marked && encoding != SourceEncoding::Cp1251 ? Utf8ByteOrderMark.size() : 0;
}

// The first CR or LF at or after `pos`, or the end. Eight characters are tested at once where
// the machine's byte order allows: every byte of a large source passes through here.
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

// Calls visit(start, end) for every line, `end` being where its line end (or the text) starts.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  const std::size_t size = text.size();
  std::size_t start = 0;
  while (start < size) {
    const std::size_t end = FindLineEnd(text, start);
    visit(start, end);
    start = end + 1;
    if (end + 1 < size && text[end] == '\r' && text[end + 1] == '\n') ++start;
  }
}

}  // namespace

bool IsReadAsCp1251(SourceEncoding encoding) {
  return encoding == SourceEncoding::Cp1251 || encoding == SourceEncoding::Cp1251AfterBom;
}

SourceEncoding DetectSourceEncoding(std::string_view bytes) {
  if (bytes.substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark) {
    return IsValidUtf8(bytes.substr(Utf8ByteOrderMark.size())) ? SourceEncoding::Utf8WithBom
                                                               : SourceEncoding::Cp1251AfterBom;
  }
  const bool nonAscii = std::any_of(bytes.begin(), bytes.end(),
                                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  return nonAscii && IsValidUtf8(bytes) ? SourceEncoding::Utf8 : SourceEncoding::Cp1251;
}

void DecodeToCp1251(std::string& bytes, SourceEncoding encoding) {
  const std::size_t mark = MarkLength(bytes, encoding);
  if (IsReadAsCp1251(encoding)) {
    bytes.erase(0, mark);
  } else {
    bytes = Cp1251FromUtf8(std::string_view(bytes).substr(mark));
  }
}

std::string_view TextWithoutMark(std::string_view bytes, SourceEncoding encoding) {
  return bytes.substr(MarkLength(bytes, encoding));
}

std::string DecodeToUtf8(std::string_view bytes, SourceEncoding encoding) {
  const std::string_view text = TextWithoutMark(bytes, encoding);
  return IsReadAsCp1251(encoding) ? Utf8FromCp1251(text) : std::string(text);
}

std::string EncodeSource(std::string_view utf8, SourceEncoding& encoding) {
  std::string withCrLf;
  withCrLf.reserve(utf8.size() +
                   static_cast<std::size_t>(std::count(utf8.begin(), utf8.end(), '\n')));
  for (const char c : utf8) {
    if (c == '\n') withCrLf += '\r';
    withCrLf += c;
  }
  const bool marked =
      encoding == SourceEncoding::Utf8WithBom || encoding == SourceEncoding::Cp1251AfterBom;
  const std::string_view mark = marked ? Utf8ByteOrderMark : std::string_view();
  if (IsReadAsCp1251(encoding)) {
    std::string cp1251 = Cp1251FromUtf8(withCrLf);
    if (Utf8FromCp1251(cp1251) == withCrLf) return std::string(mark) + cp1251;
    encoding = marked ? SourceEncoding::Utf8WithBom : SourceEncoding::Utf8;
  }
  return std::string(mark) + withCrLf;
}

std::string WithLfLineEnds(std::string_view text) {
  std::string lines;
  lines.reserve(text.size());
  ForEachLine(text, [&](std::size_t start, std::size_t end) {
    lines.append(text.substr(start, end - start));
    if (end < text.size()) lines += '\n';
  });
  return lines;
}

namespace {

// A whole text, its lines found once.
class FoundLines : public SourceText {
 public:
  explicit FoundLines(std::string text);
  int LineCount() const override;
  std::string_view LineView(int i) const override;

 private:
  std::size_t Start(std::size_t i) const {
    return wideStarts_.empty() ? starts_[i] : wideStarts_[i];
  }

  std::string text_;
  // Where each line starts, then the end of the text; a line runs to the next start less its
  // line end. A large source has millions of them (see LargePageAllocator): 32 bits each, in
  // wideStarts_ only for a text of 4 GiB or more.
  std::vector<std::uint32_t, LargePageAllocator<std::uint32_t>> starts_;
  std::vector<std::size_t, LargePageAllocator<std::size_t>> wideStarts_;
};

FoundLines::FoundLines(std::string text) : text_(std::move(text)) {
  const std::string& lines = text_;
  const auto findStarts = [&lines](auto& starts) {
    // Counting the LFs first, a scan the compiler vectorises, sizes the starts of most sources
    // in one step; a source of CR line ends grows them as it goes.
    starts.reserve(static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n')) + 2);
    ForEachLine(lines, [&starts](std::size_t start, std::size_t) {
      starts.push_back(static_cast<typename std::decay_t<decltype(starts)>::value_type>(start));
    });
    starts.push_back(
        static_cast<typename std::decay_t<decltype(starts)>::value_type>(lines.size()));
  };
  if (lines.size() <= std::numeric_limits<std::uint32_t>::max()) {
    findStarts(starts_);
  } else {
    findStarts(wideStarts_);
  }
}

int FoundLines::LineCount() const {
  return static_cast<int>(wideStarts_.empty() ? starts_.size() : wideStarts_.size()) - 1;
}

std::string_view FoundLines::LineView(int i) const {
  const std::string& lines = text_;
  const std::size_t start = Start(static_cast<std::size_t>(i));
  std::size_t end = Start(static_cast<std::size_t>(i) + 1);
  // A line holds no CR or LF of its own, so what ends it is exactly LF, CR or CR LF.
  if (end > start && lines[end - 1] == '\n') --end;
  if (end > start && lines[end - 1] == '\r') --end;
  return std::string_view(lines).substr(start, end - start);
}

// The lines of a source that cannot lend its own for longer, copied.
class CopiedLines : public SourceText {
 public:
  explicit CopiedLines(const SourceText& source) {
    lines_.reserve(static_cast<std::size_t>(source.LineCount()));
    for (int i = 0; i < source.LineCount(); ++i) lines_.emplace_back(source.LineView(i));
  }
  int LineCount() const override { return static_cast<int>(lines_.size()); }
  std::string_view LineView(int i) const override { return lines_[static_cast<std::size_t>(i)]; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace

void ReserveSourceText(std::string& bytes, std::size_t size) {
  bytes.reserve(size);
  AdviseLargePages(bytes.data(), bytes.capacity());
}

std::shared_ptr<const SourceText> LastingLines(const SourceText& source) {
  if (auto lasting = source.LastingText()) return lasting;
  return std::make_shared<const CopiedLines>(source);
}

SourceLines::SourceLines(std::string text)
    : lines_(std::make_shared<const FoundLines>(std::move(text))) {}
