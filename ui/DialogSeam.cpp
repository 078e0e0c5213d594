#include "DialogSeam.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPointer>
#include <QPushButton>

#include "UiTexts.h"

namespace {

// Without a window manager nobody hands the keyboard back to the window under a dialog that
// closed: typing still reached its editor, but its menu keys stayed dead until a click.
class KeyboardBack {
 public:
  explicit KeyboardBack(QWidget* parent)
      : window_(parent != nullptr ? parent->window() : nullptr) {}
  ~KeyboardBack() {
    if (window_ != nullptr && window_->isVisible()) window_->activateWindow();
  }
  KeyboardBack(const KeyboardBack&) = delete;
  KeyboardBack& operator=(const KeyboardBack&) = delete;

 private:
  QPointer<QWidget> window_;
};

// Qt's file dialogs tell a file's type and icon by its contents, and read them on the UI thread
// as soon as a folder is listed: /proc/kmsg then blocked the workbench for good. Here the name
// alone decides, so nothing is read before the user confirms a file.
class NameOnlyIcons : public QFileIconProvider {
 public:
  using QFileIconProvider::icon;
  QIcon icon(const QFileInfo& info) const override {
    if (!info.isFile()) return QFileIconProvider::icon(info);
    const QIcon themed = QIcon::fromTheme(TypeOf(info).iconName());
    return themed.isNull() ? QFileIconProvider::icon(QAbstractFileIconProvider::File) : themed;
  }
  QString type(const QFileInfo& info) const override {
    if (!info.isFile()) return QFileIconProvider::type(info);
    const QMimeType mime = TypeOf(info);
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
  }

 private:
  QMimeType TypeOf(const QFileInfo& info) const {
    return names_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
  }
  QMimeDatabase names_;
};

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
  const KeyboardBack back(dialog.parentWidget());
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

void QtDialogs::ShowMessage(QWidget* parent, const QString& title, const QString& text) {
  const KeyboardBack back(parent);
  QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

void QtDialogs::ShowError(QWidget* parent, const QString& title, const QString& text) {
  const KeyboardBack back(parent);
  QMessageBox::critical(parent, title, text, QMessageBox::Ok);
}

void QtDialogs::ShowWarning(QWidget* parent, const QString& title, const QString& text) {
  const KeyboardBack back(parent);
  QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}

DialogSeam::SaveAnswer QtDialogs::AskSaveChanges(QWidget* parent, const QString& title,
                                                 const QString& text) {
  const KeyboardBack back(parent);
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
  const KeyboardBack back(parent);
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
  const KeyboardBack back(parent);
  bool confirmed = false;
  QString text =
      QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, initial, &confirmed);
  if (!confirmed) return std::nullopt;
  return text;
}

std::optional<int> QtDialogs::AskNumber(QWidget* parent, const QString& title,
                                        const QString& prompt, int initial, int minimum,
                                        int maximum) {
  const KeyboardBack back(parent);
  bool confirmed = false;
  const int number =
      QInputDialog::getInt(parent, title, prompt, initial, minimum, maximum, 1, &confirmed);
  if (!confirmed) return std::nullopt;
  return number;
}

std::optional<QColor> QtDialogs::AskColour(QWidget* parent, const QColor& initial) {
  const KeyboardBack back(parent);
  const QColor colour = QColorDialog::getColor(initial, parent);
  if (!colour.isValid()) return std::nullopt;
  return colour;
}

DialogSeam::StaleAnswer QtDialogs::AskStaleCode(QWidget* parent, const QString& title,
                                                const QString& text) {
  const KeyboardBack back(parent);
  QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Save | QMessageBox::Cancel,
                  parent);
  QPushButton* compile = box.addButton(UiTextOf(UiText::CompileAndSave), QMessageBox::AcceptRole);
  // Saving what may be stale is the answer that needs a deliberate click, so Enter cancels.
  box.setDefaultButton(QMessageBox::Cancel);
  box.setEscapeButton(QMessageBox::Cancel);
  box.exec();
  if (box.clickedButton() == compile) return StaleAnswer::CompileAndSave;
  if (box.clickedButton() == box.button(QMessageBox::Save)) return StaleAnswer::Save;
  return StaleAnswer::Cancel;
}

int QtDialogs::ExecuteModal(QDialog& dialog) {
  const KeyboardBack back(dialog.parentWidget());
  return dialog.exec();
}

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
  static NameOnlyIcons icons;
  dialog->setIconProvider(&icons);
  return dialog;
}
