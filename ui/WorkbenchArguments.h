#pragma once
// The workbench's own command line, read after Qt has taken its options: at most one source
// file to open at start.

#include <QString>
#include <QStringList>

struct WorkbenchArguments {
  QString file;   // empty: start with an empty editor
  QString error;  // a usage error for standard error; empty when the line is good
};

// `arguments` as QCoreApplication::arguments() gives them, the program's name first.
WorkbenchArguments ParseWorkbenchArguments(const QStringList& arguments);
