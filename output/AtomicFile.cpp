#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "OutputImages.h"

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace {

std::string SystemReason(int error) { return std::generic_category().message(error); }

// Opens a new file beside the target that no other writer can be using; the name is
// random so two saves of the same target never share a temporary file.
std::FILE* CreateTemporaryFile(const std::string& path, std::string& temporaryPath, int& error) {
  std::random_device entropy;
  for (int attempt = 0; attempt < 16; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(entropy()));
    temporaryPath = path + suffix;
    errno = 0;
    // "x": fail rather than reuse a file that happens to exist under that name.
    if (std::FILE* file = std::fopen(temporaryPath.c_str(), "wbx")) {
      return file;
    }
    error = errno;
    if (error != EEXIST) {
      return nullptr;
    }
  }
  return nullptr;
}

bool FlushToDisk(std::FILE* file) {
  if (std::fflush(file) != 0) {
    return false;
  }
#if defined(__unix__) || defined(__APPLE__)
  return fsync(fileno(file)) == 0;
#else
  return true;
#endif
}

}  // namespace

std::string WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::string temporaryPath;
  int error = 0;
  std::FILE* file = CreateTemporaryFile(path, temporaryPath, error);
  if (file == nullptr) {
    return SystemReason(error != 0 ? error : EIO);
  }

  errno = 0;
  const bool written =
      (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size()) &&
      FlushToDisk(file);
  error = errno;
  const bool closed = std::fclose(file) == 0;
  if (written && !closed) {
    error = errno;
  }
  if (!written || !closed) {
    std::remove(temporaryPath.c_str());
    return SystemReason(error != 0 ? error : EIO);
  }

  // A file being replaced keeps its permissions.
  std::error_code status;
  const std::filesystem::file_status existing = std::filesystem::status(path, status);
  if (!status && std::filesystem::is_regular_file(existing)) {
    std::filesystem::permissions(temporaryPath, existing.permissions(), status);
  }

  std::error_code renamed;
  std::filesystem::rename(temporaryPath, path, renamed);
  if (renamed) {
    std::remove(temporaryPath.c_str());
    return renamed.message();
  }
  return {};
}
