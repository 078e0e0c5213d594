#pragma once
// What the workbench keeps between runs: only the options window's emulator settings. The
// settings file is named here alone; tests point QSettings::setPath at a folder of their own.

#include "EmulatorRun.h"

EmulatorSettings LoadEmulatorSettings();
void SaveEmulatorSettings(const EmulatorSettings& settings);
