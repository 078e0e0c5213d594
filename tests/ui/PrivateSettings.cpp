#include "PrivateSettings.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir>& SettingsFolder() {
  static std::unique_ptr<QTemporaryDir> folder;
  return folder;
}

void UsePrivateSettings() { UseFreshSettings(); }

}  // namespace

QString UseFreshSettings() {
  auto folder = std::make_unique<QTemporaryDir>();
  if (!folder->isValid())
    qFatal("No temporary folder for the settings: %s", qPrintable(folder->errorString()));
  // A new folder each time, so no settings file cached by QSettings can be read again.
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(format, QSettings::UserScope, folder->path());
  }
  SettingsFolder() = std::move(folder);
  return SettingsFolder()->path();
}

Q_COREAPP_STARTUP_FUNCTION(UsePrivateSettings)
