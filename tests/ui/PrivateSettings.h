#pragma once
// Points the workbench's settings file into a folder of the test's own for as long as the
// object lives, so no test reads or changes the user's settings. A member of every test class
// whose windows include the options window.

#include <QSettings>
#include <QTemporaryDir>

class PrivateSettings {
 public:
  PrivateSettings() {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_.path());
  }
  bool IsValid() const { return folder_.isValid(); }
  QString Path() const { return folder_.path(); }

 private:
  QTemporaryDir folder_;
};
