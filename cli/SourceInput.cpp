/*
 * Reads a source's bytes in 64 KiB chunks until a short read, reserving room first when the file
 * is a regular one with a known size.
 */
#include "SourceInput.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "SourceDecoding.h"

namespace {

std::string ReadStream(std::FILE* stream, std::string& bytes) {
  char buffer[1 << 16];
  while (true) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, stream);
    bytes.append(buffer, got);
    if (got < sizeof buffer) break;
  }
  // A short read ends the loop both at end of file and on an error; ferror tells them apart, and
  // errno then holds the failed read's reason.
  return std::ferror(stream) ? std::strerror(errno) : "";
}

// Room for a file of known size, taken before it is read (ReserveSourceText).
void ReserveForFile(std::FILE* file, std::string& bytes) {
  struct stat status;
  // Pipes, devices and files that report no size are read without a reservation, and the string
  // grows as the bytes arrive.
  if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) return;
  const auto size = static_cast<std::uintmax_t>(status.st_size);
  if (size >= bytes.max_size()) return;
  ReserveSourceText(bytes, static_cast<std::size_t>(size));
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
