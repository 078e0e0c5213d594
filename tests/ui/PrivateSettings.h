#pragma once
// Every program in this folder keeps its settings (ours and Qt's own) in a private temporary
// folder from the moment its application object starts, never in the user's.

#include <QString>

// Moves the settings to a new empty folder, as on a first start; returns the folder.
QString UseFreshSettings();
