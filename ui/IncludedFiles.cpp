/*
 * Records a SHA-256 digest for each file a compile reads, keyed by path, and can later reread
 * every recorded file to see whether any differs. RecordingFileReader calls Add as the compile
 * reads, and ChangedOnDisk is asked afterwards.
 */
#include "IncludedFiles.h"

#include <QCryptographicHash>

namespace {

QByteArray Digest(const std::string& bytes) {
  return QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())),
                                  QCryptographicHash::Sha256);
}

}  // namespace

void IncludedFiles::Add(const std::string& path, const std::string& bytes) {
  // A path read twice keeps the digest of its last read.
  digests_[path] = Digest(bytes);
}

bool IncludedFiles::ChangedOnDisk() const {
  DiskFileReader reader;
  for (const auto& [path, digest] : digests_) {
    std::string bytes;
    std::string error;
    if (!reader.Read(path, bytes, error) || Digest(bytes) != digest) return true;
  }
  return false;
}

bool RecordingFileReader::Read(const std::string& path, std::string& bytes, std::string& error) {
  if (!DiskFileReader::Read(path, bytes, error)) return false;
  files_.Add(path, bytes);
  return true;
}
