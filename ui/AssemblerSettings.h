#pragma once
// The options window's "Ассемблер" tab: which language Compile reads, and for pasmo and
// sjasmplus the same include folders, defines and automatic locals as zxmirt-asm's -I, -D and
// --alocal.

#include <QString>
#include <QStringList>

#include "Dialect.h"
#include "DialectOptions.h"

struct AssemblerSettings {
  Dialect dialect = Dialect::Classic;
  // As typed: folders separated by ';', defines (NAME or NAME=VALUE) by blanks.
  QString includeFolders;
  QString defines;
  bool autoLocals = false;
};

QStringList IncludeFolderList(const QString& text);

// The assembly's options for a source in `mainFolder`, against which a relative include folder
// is read (a window has no working folder worth meaning); "" for a text never saved.
DialectOptions DialectOptionsOf(const AssemblerSettings& settings, const QString& mainFolder);
