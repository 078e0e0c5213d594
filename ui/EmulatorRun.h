#pragma once
// Starts the emulator on a snapshot: Fuse from Debian, with the ROMs named explicitly (without
// them Fuse can hang), the user's extra arguments, and the snapshot in a private temporary
// folder. One emulator at a time: a new start ends the one before, and so does the end of the
// launcher, which also removes the folder. The emulator dies with the workbench's process even
// when that is killed outright (a parent-death signal), and the folder such a workbench left is
// removed by the next launcher made.

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class QLockFile;
class QTemporaryDir;

// The options window's emulator settings.
struct EmulatorSettings {
  QString program;    // empty: the first found of DefaultEmulators
  QString arguments;  // extra arguments, split as a shell would split them (no shell runs)
};

class EmulatorRun : public QObject {
  Q_OBJECT

 public:
  static const QStringList DefaultEmulators;
  static const QString DefaultRomFolder;
  // The temporary folders' names in QDir::tempPath(), "ZX-Mirt-" and six characters.
  static const QString FolderPrefix;

  // `romFolder` and `searchPath` (the folders searched for a program named without a path;
  // empty: PATH) are there for the tests. Removes the temporary folders of launchers whose
  // processes are gone.
  explicit EmulatorRun(QString romFolder = DefaultRomFolder, QStringList searchPath = {},
                       QObject* parent = nullptr);
  ~EmulatorRun() override;

  // Writes the snapshot and starts the emulator on it, after ending the one started before.
  // Returns empty when the emulator is on its way, otherwise a message for the user; then
  // nothing has changed, and an emulator already running goes on.
  QString Start(const std::vector<std::uint8_t>& z80Snapshot, bool model48K,
                const EmulatorSettings& settings);

  bool IsRunning() const;
  // The program of the last start, as found; empty before one.
  QString Program() const;
  // Ends the emulator: asks first, then kills it, as Fuse may ignore SIGTERM.
  void End();

  // How long after its start an emulator's error exit is reported (tests shorten it).
  void SetEarlyExitWindow(int milliseconds) { earlyExitWindow_ = milliseconds; }

 signals:
  // The emulator could not start or ended with an error soon after: a line saying so, then
  // what it printed on standard error, for the message log.
  void Failed(const QStringList& logLines);

 private:
  QString FindProgram(const EmulatorSettings& settings, QString& message) const;
  QStringList RomArguments(bool model48K, QString& message) const;
  void ReportExit(int exitCode, QProcess::ExitStatus status);
  void ReportFailedStart();
  QStringList ErrorLines() const;

  QString romFolder_;
  QStringList searchPath_;
  std::unique_ptr<QTemporaryDir> folder_;
  // Held while the folder is in use: the sign that it is not left behind. Declared after the
  // folder, so it goes first.
  std::unique_ptr<QLockFile> folderLock_;
  std::unique_ptr<QProcess> process_;
  QElapsedTimer started_;
  QByteArray errors_;
  int earlyExitWindow_ = 5000;
};
