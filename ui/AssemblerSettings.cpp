/*
 * Turns the options window's typed assembler settings into the core's DialectOptions. Include
 * folders are split on ';', trimmed and made absolute against the source's folder. Defines are
 * split on blanks into name and value pairs.
 */
#include "AssemblerSettings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "Cp1251.h"

QStringList IncludeFolderList(const QString& text) {
  QStringList folders;
  for (const QString& folder : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    // SkipEmptyParts keeps entries that are blanks only, so trimming drops them too: "a; ;b "
    // gives a and b.
    if (!folder.trimmed().isEmpty()) folders << folder.trimmed();
  }
  return folders;
}

DialectOptions DialectOptionsOf(const AssemblerSettings& settings, const QString& mainFolder) {
  DialectOptions options;
  options.dialect = settings.dialect;
  options.autoLocals = settings.autoLocals;
  for (const QString& folder : IncludeFolderList(settings.includeFolders)) {
    const QString path = mainFolder.isEmpty() ? folder : QDir(mainFolder).absoluteFilePath(folder);
    options.includeFolders.push_back(QFile::encodeName(QDir::cleanPath(path)).toStdString());
  }
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  for (const QString& define : settings.defines.split(blanks, Qt::SkipEmptyParts)) {
    const qsizetype equals = define.indexOf(QLatin1Char('='));
    const QString name = equals < 0 ? define : define.left(equals);
    // A define without '=' gets 1, so "DEBUG X=5" gives DEBUG=1 and X=5.
    const QString value = equals < 0 ? QStringLiteral("1") : define.mid(equals + 1);
    options.defines.emplace_back(Cp1251FromUtf8(name.toStdString()),
                                 Cp1251FromUtf8(value.toStdString()));
  }
  return options;
}
