#pragma once
// Bytes as the window's tests compare them: a file's, and the assembler's or a writer's.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <vector>

// A file's bytes; a marker that no written file holds when it cannot be read.
inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
  return file.readAll();
}

inline QByteArray Bytes(const std::vector<std::uint8_t>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}
