#pragma once
// Answers the windows' dialogs from a script and records every one that was shown.

#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>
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
  // Each secondary window shown runs the next action while it is really open and modal, then
  // closes; with no action left it is not opened at all.
  QList<std::function<void(QDialog&)>> modalActions;

  // The colour each colour dialog started from, in order.
  QList<QColor> colourPresets;
  // Questions, prompts and secondary windows that found no answer scripted for them.
  int unanswered = 0;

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
    return Next(saveAnswers, SaveAnswer::Cancel);
  }
  bool AskQuestion(QWidget*, const QString& title, const QString& text, TwoAnswers) override {
    shown.append({"question", title, text});
    return Next(questionAnswers, false);
  }
  StaleAnswer AskStaleCode(QWidget*, const QString& title, const QString& text) override {
    shown.append({"question", title, text});
    if (!staleAnswers.isEmpty()) return staleAnswers.takeFirst();
    return Next(questionAnswers, false) ? StaleAnswer::Save : StaleAnswer::Cancel;
  }
  std::optional<QString> AskText(QWidget*, const QString& title, const QString&,
                                 const QString& initial) override {
    shown.append({"text", title, initial});
    return Next(texts, std::optional<QString>());
  }
  std::optional<int> AskNumber(QWidget*, const QString& title, const QString&, int initial,
                               int minimum, int maximum) override {
    shown.append(
        {"number", title, QStringLiteral("%1 %2..%3").arg(initial).arg(minimum).arg(maximum)});
    return Next(numbers, std::optional<int>());
  }
  std::optional<QColor> AskColour(QWidget*, const QColor& initial) override {
    shown.append({"colour", {}, {}});
    colourPresets << initial;
    return colours.isEmpty() ? std::nullopt : colours.takeFirst();
  }
  int ExecuteModal(QDialog& dialog) override {
    shown.append({"modal", dialog.objectName(), {}});
    if (modalActions.isEmpty()) {
      ++unanswered;
      return QDialog::Rejected;
    }
    const std::function<void(QDialog&)> action = modalActions.takeFirst();
    QTimer::singleShot(0, &dialog, [&dialog, action] {
      action(dialog);
      if (dialog.isVisible()) dialog.close();
    });
    return dialog.exec();
  }

  // The message, error and warning boxes alone.
  QList<Shown> Boxes() const {
    QList<Shown> boxes;
    for (const Shown& s : shown) {
      if (s.kind == "message" || s.kind == "error" || s.kind == "warning") boxes << s;
    }
    return boxes;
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

 private:
  template <typename Answer>
  Answer Next(QList<Answer>& answers, const Answer& cancel) {
    if (answers.isEmpty()) {
      ++unanswered;
      return cancel;
    }
    return answers.takeFirst();
  }
};
