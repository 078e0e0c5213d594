#include "FileChooser.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

#include "DialogSeam.h"
#include "WorkbenchSettings.h"

namespace {

// Two windows have dialogs of the same name, so the window's name is part of the key.
QString DialogKey(const QFileDialog& dialog) {
  const QObject* window = dialog.parent();
  return (window != nullptr ? window->objectName() : QString()) + QLatin1Char('/') +
         dialog.objectName();
}

}  // namespace

QLineEdit* FileNameField(const QFileDialog& dialog) {
  return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

QString ChooseFile(DialogSeam& dialogs, QFileDialog& dialog, const FileProposal& proposal) {
  QString folder = proposal.folder;
  if (folder.isEmpty()) folder = LoadDialogFolder(DialogKey(dialog));
  if (folder.isEmpty()) folder = proposal.fallbackFolder;
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) dialog.setDirectory(folder);
  // Qt's dialog keeps the last name typed into it, unselected, so that a new name would be
  // appended to it; selectFile sets a name but cannot empty the field.
  if (!proposal.name.isEmpty()) {
    dialog.selectFile(proposal.name);
  } else if (QLineEdit* field = FileNameField(dialog)) {
    field->clear();
  }
  const QString path = dialogs.ExecuteFileDialog(dialog);
  if (!path.isEmpty()) SaveDialogFolder(DialogKey(dialog), QFileInfo(path).absolutePath());
  return path;
}
