#pragma once
// The fixture of the window tests: each test function starts on fresh settings (PrivateSettings.h)
// with an empty folder and a scripted dialog seam of its own, and ends with every question it
// met answered by its script. A test class derives from WindowTest; one that needs more calls
// WindowTest::init() and WindowTest::cleanup() from its own.

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "ScriptedDialogs.h"
#include "Unit1.h"

class WindowTest : public QObject {
  Q_OBJECT

 protected:
  // `name` in the test's own folder.
  QString Path(const QString& name) const { return folder_->filePath(name); }
  QString Folder() const { return folder_->path(); }
  // Where this test's settings file lives.
  const QString& SettingsFolder() const { return settingsFolder_; }
  ScriptedDialogs& Dialogs() const { return *dialogs_; }
  // The main window answering through Dialogs(), shown and exposed; made by the first call in
  // a test function.
  TForm1& ShownWindow();

 protected slots:
  void init();
  void cleanup();

 private:
  QString settingsFolder_;
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<ScriptedDialogs> dialogs_;
  std::unique_ptr<TForm1> window_;
};
