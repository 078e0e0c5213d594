#include "DialogSeam.h"

#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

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

std::optional<QString> QtDialogs::AskText(QWidget* parent, const QString& title,
                                          const QString& prompt, const QString& initial) {
  bool confirmed = false;
  QString text =
      QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, initial, &confirmed);
  if (!confirmed) return std::nullopt;
  return text;
}

std::optional<QColor> QtDialogs::AskColour(QWidget* parent, const QColor& initial) {
  const QColor colour = QColorDialog::getColor(initial, parent);
  if (!colour.isValid()) return std::nullopt;
  return colour;
}

int QtDialogs::ExecuteModal(QDialog& dialog) { return dialog.exec(); }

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

QString FileReadError(const QString& path, const QString& reason) {
  return QStringLiteral("Не удалось прочитать файл \"%1\".\n%2")
      .arg(QDir::toNativeSeparators(path), reason);
}

QString FileWriteError(const QString& path, const QString& reason) {
  return QStringLiteral("Не удалось записать файл \"%1\".\n%2")
      .arg(QDir::toNativeSeparators(path), reason);
}

QString NotUtf8AfterBomWarning(const QString& path) {
  return QStringLiteral(
             "Файл \"%1\" начинается с метки UTF-8, но не является текстом UTF-8.\n"
             "Он прочитан в кодировке Windows-1251.")
      .arg(QDir::toNativeSeparators(path));
}
