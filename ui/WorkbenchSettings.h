#pragma once
// What the workbench keeps between runs: the options window's choices, the highlighting switch,
// the main window's geometry and splitters, the recent files and each file dialog's last
// folder. The settings file is named here alone; tests point QSettings::setPath at a folder of
// their own.

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

#include "AssemblerSettings.h"
#include "EmulatorRun.h"

EmulatorSettings LoadEmulatorSettings();
void SaveEmulatorSettings(const EmulatorSettings& settings);

// The classic dialect when never chosen, or when the kept name is none of the dialects.
AssemblerSettings LoadAssemblerSettings();
void SaveAssemblerSettings(const AssemblerSettings& settings);

// The options window's editor and snapshot choices; one never made keeps its designed default.
struct EditorOptions {
  std::optional<int> fontSize;  // points
  std::optional<QColor> textColour;
  std::optional<QColor> backgroundColour;
  bool model48K = false;
};
EditorOptions LoadEditorOptions();
void SaveEditorOptions(const EditorOptions& options);

// View > Highlighting; off when never switched.
bool LoadHighlighting();
void SaveHighlighting(bool on);
// View > Warnings; on when never switched.
bool LoadWarnings();
void SaveWarnings(bool on);

// As QWidget::saveGeometry and QSplitter::saveState give them; empty when never saved.
struct WindowLayout {
  QByteArray geometry;
  QByteArray editorSplitter;  // gutter | editor
  QByteArray logSplitter;     // editor | log
};
WindowLayout LoadWindowLayout();
void SaveWindowLayout(const WindowLayout& layout);

QStringList LoadRecentFiles();
void SaveRecentFiles(const QStringList& paths);

// `dialog` names one file dialog of one window; empty when it never chose a file.
QString LoadDialogFolder(const QString& dialog);
void SaveDialogFolder(const QString& dialog, const QString& folder);
