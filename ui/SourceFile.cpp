/*
 * Opens and saves source texts. ReadSourceFile refuses special files, reads every byte, lets
 * SourceDecoding pick the encoding and drop its mark, makes line ends LF, and decodes to UTF-16.
 * WriteSourceFile encodes the text's UTF-8 and writes it atomically. Each returns an error text,
 * empty on success.
 */
#include "SourceFile.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Cp1251.h"
#include "OutputImages.h"
#include "UiTexts.h"

QString SpecialFileReason(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat status {};
  // stat follows symbolic links, so a link to a FIFO counts as a FIFO. A failed stat leaves the
  // open below to give the system's reason.
  if (stat(name.constData(), &status) != 0) return {};
  if (!S_ISREG(status.st_mode)) return UiTextOf(UiText::NotOrdinaryFile);
  struct statfs system {};
  if (statfs(name.constData(), &system) == 0 &&
      (system.f_type == PROC_SUPER_MAGIC || system.f_type == SYSFS_MAGIC)) {
    return UiTextOf(UiText::NotOrdinaryFile);
  }
  return {};
}

QString ReadSourceFile(const QString& path, DecodedSource& source) {
  if (QString reason = SpecialFileReason(path); !reason.isEmpty()) return reason;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return file.errorString();
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return file.errorString();
  const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  source.encoding = DetectSourceEncoding(view);
  // Line ends first: CR and LF are the same single bytes in both encodings. A Windows-1251
  // text then goes to UTF-16 in one pass, without a UTF-8 copy between.
  const std::string lines = WithLfLineEnds(TextWithoutMark(view, source.encoding));
  if (IsReadAsCp1251(source.encoding)) {
    // Each Windows-1251 byte becomes exactly one UTF-16 unit, so the length is known before
    // decoding: 3 bytes give 3 characters.
    source.text.resize(static_cast<qsizetype>(lines.size()));
    char16_t* out = reinterpret_cast<char16_t*>(source.text.data());
    for (const char c : lines) *out++ = Utf16FromCp1251(c);
  } else {
    source.text = QString::fromUtf8(lines.data(), static_cast<qsizetype>(lines.size()));
  }
  return {};
}

QString WriteSourceFile(const QString& path, const QString& text, SourceEncoding& encoding) {
  // EncodeSource may change `encoding`, and the caller keeps the changed value.
  const std::string bytes = EncodeSource(text.toStdString(), encoding);
  const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  return QString::fromStdString(WriteFileAtomically(QFile::encodeName(path).toStdString(), data));
}
