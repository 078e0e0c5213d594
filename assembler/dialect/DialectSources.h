#pragma once
// The files an assembly reads: the main source, what it INCLUDEs and what it INCBINs. A
// reader seam, so that tests and the workbench can give texts that are not on disk; and the
// rules that find an included file and keep written files inside the source's folder.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SourceDecoding.h"

class FileReader {
 public:
  virtual ~FileReader() = default;
  // The file's bytes; false with the system's reason in `error`.
  virtual bool Read(const std::string& path, std::string& bytes, std::string& error) = 0;
  virtual bool IsFile(const std::string& path) = 0;
};

// Reads from disk. Only regular files: a FIFO or a device is refused.
class DiskFileReader : public FileReader {
 public:
  bool Read(const std::string& path, std::string& bytes, std::string& error) override;
  bool IsFile(const std::string& path) override;
};

// Where `name` is found: as given when absolute, else beside the including file (in `folder`),
// then in each of `includeFolders` in order. Nothing when no candidate is a file.
std::optional<std::string> FindIncludedFile(FileReader& reader, const std::string& name,
                                            const std::string& folder,
                                            const std::vector<std::string>& includeFolders);

// The folder part of a path ("" for a bare name, which then means the current folder).
std::string FolderOf(const std::string& path);

// `name` joined to `folder` when it stays inside that folder (no "..", not absolute);
// nothing otherwise.
std::optional<std::string> PathInsideFolder(const std::string& folder, const std::string& name);

// A source file as the assembly reads it: Windows-1251 lines, decoded as the main source is.
struct LoadedSource {
  std::string path;  // as found; what messages name
  SourceEncoding encoding = SourceEncoding::Cp1251;
  std::unique_ptr<SourceLines> lines;
};
