#pragma once
// Every dialog and message box of the windows is shown through this seam, so the widget
// tests can answer them while the application shows the real Qt dialogs.

#include <QColor>
#include <QString>
#include <optional>

class QDialog;
class QFileDialog;
class QWidget;

class DialogSeam {
 public:
  enum class SaveAnswer { Save, Discard, Cancel };
  // The buttons of a question with two answers, the one that goes ahead first.
  enum class TwoAnswers { SaveOrCancel, YesOrNo };
  // The answers to the question before a command writes code that is not the editor's text.
  enum class StaleAnswer { Save, CompileAndSave, Cancel };

  virtual ~DialogSeam() = default;
  // An open or save dialog; the chosen path, or empty when the user cancelled.
  virtual QString ExecuteFileDialog(QFileDialog& dialog) = 0;
  // A message box with an OK button.
  virtual void ShowMessage(QWidget* parent, const QString& title, const QString& text) = 0;
  // A file or system error; the text carries the system's reason.
  virtual void ShowError(QWidget* parent, const QString& title, const QString& text) = 0;
  // Something done that the user should know of, with a warning icon and an OK button.
  virtual void ShowWarning(QWidget* parent, const QString& title, const QString& text) = 0;
  virtual SaveAnswer AskSaveChanges(QWidget* parent, const QString& title, const QString& text) = 0;
  // True for Save or Yes; false for Cancel or No, and when the box is closed.
  virtual bool AskQuestion(QWidget* parent, const QString& title, const QString& text,
                           TwoAnswers answers) = 0;
  // Save, "Компилировать и сохранить" or Cancel; Cancel when the box is closed.
  virtual StaleAnswer AskStaleCode(QWidget* parent, const QString& title, const QString& text) = 0;
  // The one-line input prompt; nothing when the user cancelled.
  virtual std::optional<QString> AskText(QWidget* parent, const QString& title,
                                         const QString& prompt, const QString& initial) = 0;
  // The prompt for a whole number from `minimum` to `maximum`; nothing when the user cancelled.
  virtual std::optional<int> AskNumber(QWidget* parent, const QString& title, const QString& prompt,
                                       int initial, int minimum, int maximum) = 0;
  virtual std::optional<QColor> AskColour(QWidget* parent, const QColor& initial) = 0;
  // A secondary window, shown modally; returns the dialog's result code.
  virtual int ExecuteModal(QDialog& dialog) = 0;
};

// The real dialogs.
class QtDialogs : public DialogSeam {
 public:
  QString ExecuteFileDialog(QFileDialog& dialog) override;
  void ShowMessage(QWidget* parent, const QString& title, const QString& text) override;
  void ShowError(QWidget* parent, const QString& title, const QString& text) override;
  void ShowWarning(QWidget* parent, const QString& title, const QString& text) override;
  SaveAnswer AskSaveChanges(QWidget* parent, const QString& title, const QString& text) override;
  bool AskQuestion(QWidget* parent, const QString& title, const QString& text,
                   TwoAnswers answers) override;
  StaleAnswer AskStaleCode(QWidget* parent, const QString& title, const QString& text) override;
  std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& prompt,
                                 const QString& initial) override;
  std::optional<int> AskNumber(QWidget* parent, const QString& title, const QString& prompt,
                               int initial, int minimum, int maximum) override;
  std::optional<QColor> AskColour(QWidget* parent, const QColor& initial) override;
  int ExecuteModal(QDialog& dialog) override;
};

enum class FileDialogMode { Open, Save };

// A standard open or save dialog, with `filterPairs` written as description|pattern pairs and
// an extension that is added to a name without one. Open accepts any name, so that a missing
// file reaches the caller's own message; Save replaces an existing file without a question.
QFileDialog* CreateFileDialog(QWidget* parent, const char* name, const QString& filterPairs,
                              const QString& extension, FileDialogMode mode);
