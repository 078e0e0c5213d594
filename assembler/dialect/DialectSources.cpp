/*
 * Reads source files from disk and decides where an included file is and whether a written path
 * stays inside a folder. DiskFileReader checks a path's status before opening it and reads the
 * whole file in binary. FindIncludedFile builds an ordered list of candidate paths and asks any
 * FileReader, a test one included, which is the first that is a file. PathInsideFolder checks a
 * relative name's parts before joining it to the folder. None of these functions keep state
 * between calls.
 */
#include "DialectSources.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

bool DiskFileReader::IsFile(const std::string& path) {
  // The error_code overload does not throw, so a missing or unreadable path simply reads as not a
  // file.
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool DiskFileReader::Read(const std::string& path, std::string& bytes, std::string& error) {
  std::error_code code;
  const fs::file_status status = fs::status(path, code);
  if (code) {
    error = code.message();
    return false;
  }
  if (!fs::is_regular_file(status)) {
    error = fs::is_directory(status) ? "is a directory" : "not a regular file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return false;
  }
  // Reads to the end of the stream; bad() then tells a real read failure apart from the normal
  // end.
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

std::string FolderOf(const std::string& path) { return fs::path(path).parent_path().string(); }

std::optional<std::string> FindIncludedFile(FileReader& reader, const std::string& name,
                                            const std::string& folder,
                                            const std::vector<std::string>& includeFolders) {
  const fs::path given(name);
  if (given.is_absolute()) {
    if (reader.IsFile(name)) return name;
    return std::nullopt;
  }
  std::vector<std::string> candidates;
  // An empty folder, from an including file given by a bare name, leaves the name relative to the
  // current folder.
  candidates.push_back(folder.empty() ? name : (fs::path(folder) / given).string());
  for (const std::string& include : includeFolders) {
    candidates.push_back((fs::path(include) / given).string());
  }
  for (const std::string& candidate : candidates) {
    if (reader.IsFile(candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> PathInsideFolder(const std::string& folder, const std::string& name) {
  const fs::path given(name);
  if (name.empty() || given.is_absolute() || given.has_root_name()) return std::nullopt;
  // Normalising first lets "a/../b" pass as "b", while a ".." that survives it, as in "../x" or
  // "a/../../x" (which becomes "../x"), leaves the folder and is refused.
  for (const fs::path& part : given.lexically_normal()) {
    if (part == "..") return std::nullopt;
  }
  return folder.empty() ? name : (fs::path(folder) / given).string();
}
