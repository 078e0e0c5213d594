#pragma once
// Answers the windows' dialogs from a script and records every one that was shown.

#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "DialogSeam.h"
#include "FileChooser.h"

class ScriptedDialogs : public DialogSeam {
 public:
  struct Shown {
    // "file", "message", "error", "warning", "save?", "question", "text", "number", "colour",
    // "modal"
    QString kind;
    QString name;  // the dialog's objectName, or the box's title
    // The box's text, the prompt's initial text, "initial minimum..maximum" of the number
    // prompt, or what the file dialog's name field held.
    QString text;
    QString folder = {};  // the folder the file dialog opened in
  };

  QList<Shown> shown;
  // Answers are taken in order; a dialog with no answer left is cancelled.
  QStringList files;  // an empty path cancels
  QList<SaveAnswer> saveAnswers;
  QList<bool> questionAnswers;  // true: Save or Yes
  // The stale-code question takes these first, then a questionAnswers one (true: Save).
  QList<StaleAnswer> staleAnswers;
  QList<std::optional<QString>> texts;
  QList<std::optional<int>> numbers;
  QList<std::optional<QColor>> colours;
  // Runs while a secondary window is "open", to work its controls.
  std::function<void(QDialog&)> whileModal;

  QString ExecuteFileDialog(QFileDialog& dialog) override {
    const QLineEdit* field = FileNameField(dialog);
    shown.append({"file", dialog.objectName(), field != nullptr ? field->text() : QString(),
                  dialog.directory().absolutePath()});
    return files.isEmpty() ? QString() : files.takeFirst();
  }
  void ShowMessage(QWidget*, const QString& title, const QString& text) override {
    shown.append({"message", title, text});
  }
  void ShowError(QWidget*, const QString& title, const QString& text) override {
    shown.append({"error", title, text});
  }
  void ShowWarning(QWidget*, const QString& title, const QString& text) override {
    shown.append({"warning", title, text});
  }
  SaveAnswer AskSaveChanges(QWidget*, const QString& title, const QString& text) override {
    shown.append({"save?", title, text});
    return saveAnswers.isEmpty() ? SaveAnswer::Cancel : saveAnswers.takeFirst();
  }
  bool AskQuestion(QWidget*, const QString& title, const QString& text, TwoAnswers) override {
    shown.append({"question", title, text});
    return !questionAnswers.isEmpty() && questionAnswers.takeFirst();
  }
  StaleAnswer AskStaleCode(QWidget*, const QString& title, const QString& text) override {
    shown.append({"question", title, text});
    if (!staleAnswers.isEmpty()) return staleAnswers.takeFirst();
    const bool save = !questionAnswers.isEmpty() && questionAnswers.takeFirst();
    return save ? StaleAnswer::Save : StaleAnswer::Cancel;
  }
  std::optional<QString> AskText(QWidget*, const QString& title, const QString&,
                                 const QString& initial) override {
    shown.append({"text", title, initial});
    return texts.isEmpty() ? std::nullopt : texts.takeFirst();
  }
  std::optional<int> AskNumber(QWidget*, const QString& title, const QString&, int initial,
                               int minimum, int maximum) override {
    shown.append(
        {"number", title, QStringLiteral("%1 %2..%3").arg(initial).arg(minimum).arg(maximum)});
    return numbers.isEmpty() ? std::nullopt : numbers.takeFirst();
  }
  std::optional<QColor> AskColour(QWidget*, const QColor&) override {
    shown.append({"colour", {}, {}});
    return colours.isEmpty() ? std::nullopt : colours.takeFirst();
  }
  int ExecuteModal(QDialog& dialog) override {
    shown.append({"modal", dialog.objectName(), {}});
    if (whileModal) whileModal(dialog);
    return QDialog::Accepted;
  }

  QStringList Kinds() const {
    QStringList kinds;
    for (const Shown& s : shown) kinds << s.kind;
    return kinds;
  }
  // Each as "kind:name", e.g. "file:SaveDialog2".
  QStringList KindsAndNames() const {
    QStringList names;
    for (const Shown& s : shown) names << s.kind + ':' + s.name;
    return names;
  }
};
