#include "WorkbenchSettings.h"

#include <QSettings>

namespace {

constexpr const char* Organisation = "ZX-Mirt";
constexpr const char* Application = "ZX-Mirt";
constexpr const char* ProgramKey = "emulator/program";
constexpr const char* ArgumentsKey = "emulator/arguments";
// An INI file in the user's configuration folder, on every system alike.
constexpr QSettings::Format Format = QSettings::IniFormat;

}  // namespace

EmulatorSettings LoadEmulatorSettings() {
  const QSettings settings(Format, QSettings::UserScope, Organisation, Application);
  return {settings.value(ProgramKey).toString(), settings.value(ArgumentsKey).toString()};
}

void SaveEmulatorSettings(const EmulatorSettings& emulator) {
  QSettings settings(Format, QSettings::UserScope, Organisation, Application);
  settings.setValue(ProgramKey, emulator.program);
  settings.setValue(ArgumentsKey, emulator.arguments);
}
