#include "SourceFile.h"

#include <QFile>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "OutputImages.h"

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");

bool HasNonAscii(const QByteArray& bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

// Every CR LF, lone CR and lone LF becomes one '\n'.
QString WithNewlines(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

DecodedSource DecodeSource(const QByteArray& bytes) {
  DecodedSource source;
  const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (bytes.startsWith(Utf8Bom) && IsValidUtf8(view.substr(3))) {
    source.encoding = SourceEncoding::Utf8WithBom;
    source.text = QString::fromUtf8(bytes.mid(3));
  } else if (HasNonAscii(bytes) && IsValidUtf8(view)) {
    source.encoding = SourceEncoding::Utf8;
    source.text = QString::fromUtf8(bytes);
  } else {
    source.text = QString::fromStdString(Utf8FromCp1251(view));
  }
  source.text = WithNewlines(source.text);
  return source;
}

QByteArray EncodeSource(const QString& text, SourceEncoding& encoding) {
  QString withCrLf = text;
  withCrLf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  const std::string utf8 = withCrLf.toStdString();
  if (encoding == SourceEncoding::Cp1251) {
    std::string cp1251 = Cp1251FromUtf8(utf8);
    if (Utf8FromCp1251(cp1251) == utf8) return QByteArray::fromStdString(cp1251);
    encoding = SourceEncoding::Utf8;
  }
  QByteArray bytes = QByteArray::fromStdString(utf8);
  if (encoding == SourceEncoding::Utf8WithBom) bytes.prepend(Utf8Bom);
  return bytes;
}

QString ReadSourceFile(const QString& path, DecodedSource& source) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return file.errorString();
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return file.errorString();
  source = DecodeSource(bytes);
  return {};
}

QString WriteSourceFile(const QString& path, const QByteArray& bytes) {
  const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  return QString::fromStdString(WriteFileAtomically(QFile::encodeName(path).toStdString(), data));
}
