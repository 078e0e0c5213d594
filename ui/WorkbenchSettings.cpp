/*
 * Reads and writes the workbench's kept values in one INI settings file, one key per value. Each
 * function opens its own QSettings object, so loads always read the current file and saves are
 * written back when that object is destroyed. Loads fall back to a default when a key is missing
 * or its value does not parse: colours and font size become "not chosen", and an unknown dialect
 * becomes Classic. Optional editor values are removed from the file when unset, so a later load
 * sees them as never chosen.
 */
#include "WorkbenchSettings.h"

#include <QSettings>

namespace {

constexpr const char* Organisation = "ZX-Mirt";
constexpr const char* Application = "ZX-Mirt";
constexpr const char* ProgramKey = "emulator/program";
constexpr const char* ArgumentsKey = "emulator/arguments";
constexpr const char* DialectKey = "assembler/dialect";
constexpr const char* IncludeFoldersKey = "assembler/includeFolders";
constexpr const char* DefinesKey = "assembler/defines";
constexpr const char* AutoLocalsKey = "assembler/autoLocals";
constexpr const char* FontSizeKey = "options/fontSize";
constexpr const char* TextColourKey = "options/textColour";
constexpr const char* BackgroundColourKey = "options/backgroundColour";
constexpr const char* Model48KKey = "options/model48k";
constexpr const char* HighlightingKey = "view/highlighting";
constexpr const char* WarningsKey = "view/warnings";
constexpr const char* GeometryKey = "window/geometry";
constexpr const char* EditorSplitterKey = "window/editorSplitter";
constexpr const char* LogSplitterKey = "window/logSplitter";
constexpr const char* RecentFilesKey = "recentFiles";
constexpr const char* DialogFolderGroup = "dialogFolders/";
// An INI file in the user's configuration folder, on every system alike.
constexpr QSettings::Format Format = QSettings::IniFormat;

// A fresh object per call; as QSettings is destroyed at the end of each Save function, its changes
// are written to the file.
QSettings SettingsFile() {
  return QSettings(Format, QSettings::UserScope, Organisation, Application);
}

std::optional<QColor> ColourValue(const QSettings& settings, const char* key) {
  // A missing key gives an empty string, which makes an invalid colour and so no choice.
  const QColor colour = QColor::fromString(settings.value(key).toString());
  if (!colour.isValid()) return std::nullopt;
  return colour;
}

void SetOrRemove(QSettings& settings, const char* key, const std::optional<QColor>& colour) {
  if (colour) {
    // Stored as "#rrggbb", so the colour's alpha is not kept.
    settings.setValue(key, colour->name());
  } else {
    settings.remove(key);
  }
}

}  // namespace

EmulatorSettings LoadEmulatorSettings() {
  const QSettings settings = SettingsFile();
  return {settings.value(ProgramKey).toString(), settings.value(ArgumentsKey).toString()};
}

void SaveEmulatorSettings(const EmulatorSettings& emulator) {
  QSettings settings = SettingsFile();
  settings.setValue(ProgramKey, emulator.program);
  settings.setValue(ArgumentsKey, emulator.arguments);
}

AssemblerSettings LoadAssemblerSettings() {
  const QSettings settings = SettingsFile();
  AssemblerSettings assembler;
  const std::string name = settings.value(DialectKey).toString().toStdString();
  // The kept name is looked up among the dialects; a missing or unknown name gives Classic.
  assembler.dialect = DialectByName(name).value_or(Dialect::Classic);
  assembler.includeFolders = settings.value(IncludeFoldersKey).toString();
  assembler.defines = settings.value(DefinesKey).toString();
  assembler.autoLocals = settings.value(AutoLocalsKey, false).toBool();
  return assembler;
}

void SaveAssemblerSettings(const AssemblerSettings& assembler) {
  QSettings settings = SettingsFile();
  settings.setValue(DialectKey, QString::fromUtf8(DialectName(assembler.dialect)));
  settings.setValue(IncludeFoldersKey, assembler.includeFolders);
  settings.setValue(DefinesKey, assembler.defines);
  settings.setValue(AutoLocalsKey, assembler.autoLocals);
}

EditorOptions LoadEditorOptions() {
  const QSettings settings = SettingsFile();
  EditorOptions options;
  bool isNumber = false;
  // A value that is not a number, or is 0 or less, leaves the font size unchosen; e.g. "abc" or
  // "0" both give none.
  const int fontSize = settings.value(FontSizeKey).toInt(&isNumber);
  if (isNumber && fontSize > 0) options.fontSize = fontSize;
  options.textColour = ColourValue(settings, TextColourKey);
  options.backgroundColour = ColourValue(settings, BackgroundColourKey);
  options.model48K = settings.value(Model48KKey, false).toBool();
  return options;
}

void SaveEditorOptions(const EditorOptions& options) {
  QSettings settings = SettingsFile();
  if (options.fontSize) {
    settings.setValue(FontSizeKey, *options.fontSize);
  } else {
    // An unset size is removed instead of written, so the next load reports it as never chosen.
    settings.remove(FontSizeKey);
  }
  SetOrRemove(settings, TextColourKey, options.textColour);
  SetOrRemove(settings, BackgroundColourKey, options.backgroundColour);
  settings.setValue(Model48KKey, options.model48K);
}

// Off at the first start: the designed editor has no syntax colouring.
bool LoadHighlighting() { return SettingsFile().value(HighlightingKey, false).toBool(); }

void SaveHighlighting(bool on) {
  QSettings settings = SettingsFile();
  settings.setValue(HighlightingKey, on);
}

// On when the key was never written.
bool LoadWarnings() { return SettingsFile().value(WarningsKey, true).toBool(); }

void SaveWarnings(bool on) {
  QSettings settings = SettingsFile();
  settings.setValue(WarningsKey, on);
}

WindowLayout LoadWindowLayout() {
  const QSettings settings = SettingsFile();
  // Each part is an empty byte array when it was never saved.
  return {settings.value(GeometryKey).toByteArray(),
          settings.value(EditorSplitterKey).toByteArray(),
          settings.value(LogSplitterKey).toByteArray()};
}

void SaveWindowLayout(const WindowLayout& layout) {
  QSettings settings = SettingsFile();
  settings.setValue(GeometryKey, layout.geometry);
  settings.setValue(EditorSplitterKey, layout.editorSplitter);
  settings.setValue(LogSplitterKey, layout.logSplitter);
}

QStringList LoadRecentFiles() { return SettingsFile().value(RecentFilesKey).toStringList(); }

void SaveRecentFiles(const QStringList& paths) {
  QSettings settings = SettingsFile();
  settings.setValue(RecentFilesKey, paths);
}

QString LoadDialogFolder(const QString& dialog) {
  // The key joins the group and the dialog name, e.g. dialog "open" reads "dialogFolders/open".
  return SettingsFile().value(QLatin1String(DialogFolderGroup) + dialog).toString();
}

void SaveDialogFolder(const QString& dialog, const QString& folder) {
  QSettings settings = SettingsFile();
  settings.setValue(QLatin1String(DialogFolderGroup) + dialog, folder);
}
