#pragma once
// The main window's menu items and toolbar buttons, found by their designer names.

#include <QAction>
#include <QLatin1String>
#include <QtGlobal>

#include "Unit1.h"

inline QAction* Action(const TForm1& window, const char* name) {
  auto* action = window.findChild<QAction*>(QLatin1String(name));
  if (action == nullptr) qFatal("The main window has no action %s", name);
  return action;
}
