#pragma once
// Shows a window's file dialog where the user expects it: in the proposed folder, or else in
// the folder the same dialog last chose a file from (in this run or an earlier one), or else
// in a fallback folder, with the proposed name, or nothing, in its name field.

#include <QString>

class DialogSeam;
class QFileDialog;
class QLineEdit;

struct FileProposal {
  QString folder;            // empty: the dialog's last folder
  QString name;              // empty: an empty name field
  QString fallbackFolder{};  // when the dialog has not chosen a file yet
};

// The chosen path, or empty when the user cancelled.
QString ChooseFile(DialogSeam& dialogs, QFileDialog& dialog, const FileProposal& proposal = {});

// The name field of Qt's own dialog; none when the system's dialog is used.
QLineEdit* FileNameField(const QFileDialog& dialog);
