#include "DialogSeam.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

// Filters are written as description|pattern pairs; Qt wants "description (pattern)".
// "*.*" means every file there, so it becomes "*" (a name without a dot would not match it here).
QStringList NameFiltersFromPairs(const QString& pairs) {
  const QStringList parts = pairs.split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString pattern = parts[i + 1];
    if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
    pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << parts[i] + QStringLiteral(" (") + pattern + QLatin1Char(')');
  }
  return filters;
}

}  // namespace

QString QtDialogs::ExecuteFileDialog(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

void QtDialogs::ShowMessage(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

void QtDialogs::ShowError(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::critical(parent, title, text, QMessageBox::Ok);
}

void QtDialogs::ShowWarning(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}

DialogSeam::SaveAnswer QtDialogs::AskSaveChanges(QWidget* parent, const QString& title,
                                                 const QString& text) {
  switch (QMessageBox::warning(parent, title, text,
                               QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                               QMessageBox::Save)) {
    case QMessageBox::Save:
      return SaveAnswer::Save;
    case QMessageBox::Discard:
      return SaveAnswer::Discard;
    default:
      return SaveAnswer::Cancel;
  }
}

bool QtDialogs::AskQuestion(QWidget* parent, const QString& title, const QString& text,
                            TwoAnswers answers) {
  // Saving what may be stale is the answer that needs a deliberate click, so Enter cancels.
  if (answers == TwoAnswers::SaveOrCancel) {
    return QMessageBox::warning(parent, title, text, QMessageBox::Save | QMessageBox::Cancel,
                                QMessageBox::Cancel) == QMessageBox::Save;
  }
  return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::Yes) == QMessageBox::Yes;
}

std::optional<QString> QtDialogs::AskText(QWidget* parent, const QString& title,
                                          const QString& prompt, const QString& initial) {
  bool confirmed = false;
  QString text =
      QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, initial, &confirmed);
  if (!confirmed) return std::nullopt;
  return text;
}

std::optional<int> QtDialogs::AskNumber(QWidget* parent, const QString& title,
                                        const QString& prompt, int initial, int minimum,
                                        int maximum) {
  bool confirmed = false;
  const int number =
      QInputDialog::getInt(parent, title, prompt, initial, minimum, maximum, 1, &confirmed);
  if (!confirmed) return std::nullopt;
  return number;
}

std::optional<QColor> QtDialogs::AskColour(QWidget* parent, const QColor& initial) {
  const QColor colour = QColorDialog::getColor(initial, parent);
  if (!colour.isValid()) return std::nullopt;
  return colour;
}

int QtDialogs::ExecuteModal(QDialog& dialog) { return dialog.exec(); }

QFileDialog* CreateFileDialog(QWidget* parent, const char* name, const QString& filterPairs,
                              const QString& extension, FileDialogMode mode) {
  auto* dialog = new QFileDialog(parent);
  dialog->setObjectName(QLatin1String(name));
  dialog->setNameFilters(NameFiltersFromPairs(filterPairs));
  dialog->setDefaultSuffix(extension);
  const bool save = mode == FileDialogMode::Save;
  dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setOption(QFileDialog::DontConfirmOverwrite, save);
  return dialog;
}
