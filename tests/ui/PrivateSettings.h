#pragma once
// Every program in this folder keeps its settings (ours and Qt's own) and its recovery copies
// in private temporary folders from the moment its application object starts, never in the
// user's.

#include <QString>

// Moves the settings and the state folder (XDG_STATE_HOME, where recovery copies live) to new
// empty folders, as on a first start; returns the settings folder.
QString UseFreshSettings();
