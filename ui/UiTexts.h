#pragma once
// Every text the windows show, and zxmirt's --help, in one table: captions, menu items and
// toolbar hints, labels, dialog filters (description|pattern pairs) and messages. Texts marked
// below carry inserted texts, in the order named: the table marks them "{}" as every table does,
// and UiTextOf gives them as "%1", "%2" and "%3" for QString::arg.

#include <QString>

enum class UiText {
  // Main window.
  WindowTitle,
  FileMenu,
  EditMenu,
  ViewMenu,
  CompilerMenu,
  ToolsMenu,
  // A command's menu item, and its toolbar button's hint where it has one.
  New,
  Open,
  Save,
  SaveAs,
  FindLabel,
  Toolbar,
  Options,
  Compile,
  SaveCode,
  SaveTAP,
  SaveSNA,
  SaveZ80,
  SaveListing,
  SaveSymbols,
  Run,
  SpriteEditor,
  SourceOpenFilter,
  TextFileFilter,
  CodeFilter,
  TapFilter,
  SnaFilter,
  Z80Filter,
  ListingFilter,
  SymbolFilter,
  SaveChanges,
  SaveChangesToFile,  // the file's name
  FileNotFound,
  FindLabelTitle,
  LabelNotFound,
  ReadFailed,   // the path, the system's reason
  WriteFailed,  // the path, the system's reason
  NotOrdinaryFile,
  // Main window: editing, search, recent files and quitting.
  Undo,
  Redo,
  Cut,
  Copy,
  Paste,
  SelectAll,
  GoToLine,
  FindText,
  FindNext,
  RecentFiles,
  Quit,
  GoToLineTitle,
  GoToLinePrompt,  // the last line's number
  FindTextLabel,
  MatchCase,
  TextNotFound,
  SearchWrapped,
  CloseSearch,
  // Main window: highlighting, the stale-code warning and recovery copies.
  Highlighting,
  Warnings,
  NotCompiledYet,
  CompileAndSave,
  LastCompileFailed,
  ChangedSinceCompile,
  RecoveryTitle,
  RecoveryOffer,  // the file's path or RecoveryNoFile, the time the copy was written
  RecoveryNoFile,
  // Main window: pasmo and sjasmplus sources.
  UnsavedSourceName,  // how their messages name a text never saved
  DialectHint,        // the dialects that assemble the failed line
  DialectHintBoth,    // the first dialect, the second
  // Run: starting the emulator.
  EmulatorStarting,  // the program, the model (48K or 128K)
  NoEmulator,
  EmulatorNotFound,  // the program asked for
  NoRoms,            // the ROM folder, the original ROMs' names, OpenSE BASIC's
  NoSnapshotFolder,
  SnapshotNotWritten,  // the snapshot's path, the system's reason
  EmulatorNotStarted,  // the program, the system's reason
  EmulatorFailed,      // the program, its exit code
  EmulatorCrashed,     // the program
  // Sprite converter.
  SpritesTitle,
  SpriteWidth,
  SpriteHeight,
  SpriteOrder,
  ByRows,
  ByCells,
  WhiteThreshold,
  OpenPicture,
  SaveLines,
  AddLines,
  PictureFilter,
  AllFilesFilter,
  ErrorTitle,
  FileDoesNotExist,
  // Options window.
  OptionsTitle,
  FontSize,
  FontColour,
  BackgroundColour,
  EditorTab,
  SnaTab,
  SaveFor,
  Model48K,
  Model128K,
  EmulatorTab,
  EmulatorProgram,
  EmulatorArguments,
  AssemblerTab,
  DialectLabel,
  ClassicDialect,
  IncludeFolders,
  Defines,
  AutoLocals,
  WarningTitle,
  NotUtf8AfterBom,  // the path
  // zxmirt --help: the usage, the options and the keys.
  WorkbenchHelp,
  Ok,
};

QString UiTextOf(UiText text);

// The error box texts for a file that cannot be read or written, with the system's reason.
QString FileReadError(const QString& path, const QString& reason);
QString FileWriteError(const QString& path, const QString& reason);
// The warning box text for a file that starts with a UTF-8 byte-order mark but is not UTF-8.
QString NotUtf8AfterBomWarning(const QString& path);
