#pragma once
// Source text files: Windows-1251 with CR LF line ends. A file that is valid UTF-8 with
// non-ASCII text, or starts with a UTF-8 byte order mark, is read and written back as UTF-8,
// so files made on other systems survive a round trip unchanged.

#include <QByteArray>
#include <QString>

enum class SourceEncoding { Cp1251, Utf8, Utf8WithBom };

struct DecodedSource {
  // Lines joined by '\n' alone; a final '\n' only when the file ended with a line end.
  QString text;
  SourceEncoding encoding = SourceEncoding::Cp1251;
};

DecodedSource DecodeSource(const QByteArray& bytes);

// `encoding` turns into UTF-8 when the text holds a character Windows-1251 has no byte for,
// so such a character is never replaced on disk.
QByteArray EncodeSource(const QString& text, SourceEncoding& encoding);

// Both return the system's reason on failure, empty on success.
QString ReadSourceFile(const QString& path, DecodedSource& source);
// Writes a temporary file beside `path` and renames it, so a failed save keeps the old file.
QString WriteSourceFile(const QString& path, const QByteArray& bytes);
