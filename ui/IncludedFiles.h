#pragma once
// The files a pasmo or sjasmplus compile read from disk (what the text INCLUDEs and INCBINs),
// each with a digest of its bytes, so that the stale-code question can tell whether one changed
// since.

#include <QByteArray>
#include <map>
#include <string>

#include "DialectSources.h"

class IncludedFiles {
 public:
  void Add(const std::string& path, const std::string& bytes);
  // A file that is gone, cannot be read or holds other bytes than when it was read.
  bool ChangedOnDisk() const;
  bool IsEmpty() const { return digests_.empty(); }

 private:
  std::map<std::string, QByteArray> digests_;
};

// Reads from disk as zxmirt-asm does and keeps every file read in `files`.
class RecordingFileReader : public DiskFileReader {
 public:
  explicit RecordingFileReader(IncludedFiles& files) : files_(files) {}
  bool Read(const std::string& path, std::string& bytes, std::string& error) override;

 private:
  IncludedFiles& files_;
};
