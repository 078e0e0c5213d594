#include "SourceInput.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Cp1251.h"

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

}  // namespace

std::string ReadSourceBytes(const std::string& path, std::string& bytes) {
  bytes.clear();
  if (path == "-") return ReadStream(stdin, bytes);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::strerror(errno);
  std::string error = ReadStream(file, bytes);
  std::fclose(file);
  return error;
}

std::string DecodeSource(std::string_view bytes, SourceEncoding encoding) {
  const bool marked = bytes.substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark;
  if (encoding == SourceEncoding::Auto) {
    const bool nonAscii = std::any_of(bytes.begin(), bytes.end(),
                                      [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    encoding =
        marked || (nonAscii && IsValidUtf8(bytes)) ? SourceEncoding::Utf8 : SourceEncoding::Cp1251;
  }
  if (encoding == SourceEncoding::Cp1251) return std::string(bytes);
  if (marked) bytes.remove_prefix(Utf8ByteOrderMark.size());
  return Cp1251FromUtf8(bytes);
}

std::vector<std::string> SplitSourceLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    lines.emplace_back(text.substr(start, end - start));
    if (end == text.size()) break;
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}
