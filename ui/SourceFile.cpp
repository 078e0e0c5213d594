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

#include "OutputImages.h"
#include "UiTexts.h"

QString SpecialFileReason(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat status {};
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
  source.text = QString::fromStdString(WithLfLineEnds(DecodeToUtf8(view, source.encoding)));
  return {};
}

QString WriteSourceFile(const QString& path, const QString& text, SourceEncoding& encoding) {
  const std::string bytes = EncodeSource(text.toStdString(), encoding);
  const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  return QString::fromStdString(WriteFileAtomically(QFile::encodeName(path).toStdString(), data));
}
