#include "PrivateSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtGlobal>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> NewFolder(const char* what) {
  auto folder = std::make_unique<QTemporaryDir>();
  if (!folder->isValid()) {
    qFatal("No temporary folder for the %s: %s", what, qPrintable(folder->errorString()));
  }
  return folder;
}

std::unique_ptr<QTemporaryDir>& SettingsFolder() {
  static std::unique_ptr<QTemporaryDir> folder;
  return folder;
}

std::unique_ptr<QTemporaryDir>& StateFolder() {
  static std::unique_ptr<QTemporaryDir> folder;
  return folder;
}

void UsePrivateSettings() { UseFreshSettings(); }

}  // namespace

QString UseFreshSettings() {
  // A new folder each time, so no settings file cached by QSettings can be read again.
  auto settings = NewFolder("settings");
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(format, QSettings::UserScope, settings->path());
  }
  SettingsFolder() = std::move(settings);
  // The recovery copies of the windows made from now on go here.
  auto state = NewFolder("state folder");
  qputenv("XDG_STATE_HOME", QFile::encodeName(state->path()));
  StateFolder() = std::move(state);
  return SettingsFolder()->path();
}

Q_COREAPP_STARTUP_FUNCTION(UsePrivateSettings)
