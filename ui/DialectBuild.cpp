/*
 * Builds a dialect compiler whose disk reads are recorded in files_, and recomputes after each
 * compile where the log's lines point.
 */
#include "DialectBuild.h"

#include <QFile>
#include <QFileInfo>

#include "Cp1251.h"

DialectBuild::DialectBuild(const AssemblerSettings& settings, const QString& mainPath,
                           const QString& mainName)
    : mainPath_(mainPath),
      reader_(files_),
      compiler_(DialectOptionsOf(
                    settings, mainPath.isEmpty() ? QString() : QFileInfo(mainPath).absolutePath()),
                reader_, QFile::encodeName(mainPath).toStdString(),
                Cp1251FromUtf8(mainName.toStdString())) {}

bool DialectBuild::Compile(const SourceText& source, MessageLog& log) {
  const bool compiled = compiler_.Compile(source, log);
  places_ = LogLinePlaces(compiler_, mainPath_);
  return compiled;
}
