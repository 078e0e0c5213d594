#include "SourceFile.h"

#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "OutputImages.h"

QString ReadSourceFile(const QString& path, DecodedSource& source) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return file.errorString();
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return file.errorString();
  const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  source.encoding = DetectSourceEncoding(view);
  source.text = QString::fromStdString(WithLfLineEnds(DecodeToUtf8(view, source.encoding)));
  return {};
}

QString WriteSourceFile(const QString& path, const QString& text, SourceEncoding& encoding) {
  const std::string bytes = EncodeSource(text.toStdString(), encoding);
  const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  return QString::fromStdString(WriteFileAtomically(QFile::encodeName(path).toStdString(), data));
}
