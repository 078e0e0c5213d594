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

namespace fs = std::filesystem;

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
  // Pipes and terminals cannot be synced and need not be.
  return fsync(fileno(file)) == 0 || errno == EINVAL || errno == ENOTSUP;
#else
  return true;
#endif
}

// Writes and closes `file`; returns 0 or the errno of the first failure.
int WriteAndClose(std::FILE* file, const std::vector<std::uint8_t>& bytes) {
  errno = 0;
  const bool written =
      (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size()) &&
      FlushToDisk(file);
  int error = written ? 0 : (errno != 0 ? errno : EIO);
  errno = 0;
  if (std::fclose(file) != 0 && error == 0) {
    error = errno != 0 ? errno : EIO;
  }
  return error;
}

// A device or a pipe cannot be replaced by a rename, only written to.
std::string WriteInPlace(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return SystemReason(errno != 0 ? errno : EIO);
  }
  const int error = WriteAndClose(file, bytes);
  return error == 0 ? std::string() : SystemReason(error);
}

std::string ReplaceThroughTemporaryFile(const std::string& path,
                                        const std::vector<std::uint8_t>& bytes) {
  std::string temporaryPath;
  int error = 0;
  std::FILE* file = CreateTemporaryFile(path, temporaryPath, error);
  if (file == nullptr) {
    return SystemReason(error != 0 ? error : EIO);
  }
  error = WriteAndClose(file, bytes);
  if (error != 0) {
    std::remove(temporaryPath.c_str());
    return SystemReason(error);
  }

  // A file being replaced keeps its permissions.
  std::error_code status;
  const fs::file_status existing = fs::status(path, status);
  if (!status && fs::is_regular_file(existing)) {
    fs::permissions(temporaryPath, existing.permissions(), status);
  }

  std::error_code renamed;
  fs::rename(temporaryPath, path, renamed);
  if (renamed) {
    std::remove(temporaryPath.c_str());
    return renamed.message();
  }
  return {};
}

}  // namespace

std::string WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::error_code ignored;
  std::string target = path;
  // Saving through a link replaces the file it points to and keeps the link.
  if (fs::is_symlink(fs::symlink_status(path, ignored))) {
    std::error_code unresolved;
    const fs::path resolved = fs::canonical(path, unresolved);
    if (unresolved) {
      return WriteInPlace(path, bytes);
    }
    target = resolved.string();
  }
  const fs::file_status status = fs::status(target, ignored);
  if (fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status)) {
    return WriteInPlace(target, bytes);
  }
  return ReplaceThroughTemporaryFile(target, bytes);
}
