#pragma once
// A dialog seam that answers from a script and records what the window asked and showed.

#include <QDialog>
#include <QFileDialog>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <optional>

#include "DialogSeam.h"

class AnsweringDialogs : public DialogSeam {
 public:
  struct FileQuestion {
    QString objectName;
    QFileDialog::AcceptMode mode;
    QStringList nameFilters;
    QString defaultSuffix;
  };
  struct Shown {
    QString kind;  // "message", "error" or "warning"
    QString title;
    QString text;
  };

  // Answers are taken from the front; a question without an answer left is a cancel.
  QStringList fileAnswers;
  QList<std::optional<QColor>> colourAnswers;
  // Each modal window shown runs the next action while it is open, then closes with its result.
  QList<std::function<void(QDialog&)>> modalActions;

  QList<FileQuestion> fileQuestions;
  QList<QColor> colourPresets;
  QList<Shown> shown;
  QStringList modalShown;  // objectNames, in order
  int unexpected = 0;

  QString ExecuteFileDialog(QFileDialog& dialog) override {
    fileQuestions.append(
        {dialog.objectName(), dialog.acceptMode(), dialog.nameFilters(), dialog.defaultSuffix()});
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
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
  SaveAnswer AskSaveChanges(QWidget*, const QString&, const QString&) override {
    ++unexpected;
    return SaveAnswer::Cancel;
  }
  bool AskQuestion(QWidget*, const QString&, const QString&, TwoAnswers) override {
    ++unexpected;
    return false;
  }
  StaleAnswer AskStaleCode(QWidget*, const QString&, const QString&) override {
    ++unexpected;
    return StaleAnswer::Cancel;
  }
  std::optional<QString> AskText(QWidget*, const QString&, const QString&,
                                 const QString&) override {
    ++unexpected;
    return std::nullopt;
  }
  std::optional<int> AskNumber(QWidget*, const QString&, const QString&, int, int, int) override {
    ++unexpected;
    return std::nullopt;
  }
  std::optional<QColor> AskColour(QWidget*, const QColor& initial) override {
    colourPresets.append(initial);
    return colourAnswers.isEmpty() ? std::nullopt : colourAnswers.takeFirst();
  }
  int ExecuteModal(QDialog& dialog) override {
    modalShown << dialog.objectName();
    if (modalActions.isEmpty()) {
      ++unexpected;
      return QDialog::Rejected;
    }
    const std::function<void(QDialog&)> action = modalActions.takeFirst();
    QTimer::singleShot(0, &dialog, [&dialog, action] {
      action(dialog);
      if (dialog.isVisible()) dialog.close();
    });
    return dialog.exec();
  }
};
