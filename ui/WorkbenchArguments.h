#pragma once
// The workbench's own command line, read after Qt has taken its options: at most one source
// file to open at start, and the assembler's dialect to choose (and keep).

#include <QString>
#include <QStringList>
#include <optional>

#include "Dialect.h"

struct WorkbenchArguments {
  QString file;                    // empty: start with an empty editor
  std::optional<Dialect> dialect;  // --dialect NAME; none: as kept in the settings
  QString error;                   // a usage error for standard error; empty when the line is good
};

// `arguments` as QCoreApplication::arguments() gives them, the program's name first.
WorkbenchArguments ParseWorkbenchArguments(const QStringList& arguments);
