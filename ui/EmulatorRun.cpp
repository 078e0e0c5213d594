#include "EmulatorRun.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <array>
#include <span>
#include <utility>

#include "OutputImages.h"
#include "UiTexts.h"

namespace {

// The ROM files of each model as Fuse's options name them: the original ROMs when all of
// them are installed, otherwise OpenSE BASIC, whose stub stands in for the 128K's editor ROM.
struct RomFile {
  const char* option;
  const char* original;
  const char* openSE;
};
constexpr std::array<RomFile, 1> Roms48K = {{{"--rom-48", "48.rom", "opense.rom"}}};
constexpr std::array<RomFile, 2> Roms128K = {
    {{"--rom-128-0", "128-0.rom", "opense-stub.rom"}, {"--rom-128-1", "128-1.rom", "opense.rom"}}};

constexpr int TerminateWait = 1000;
constexpr int KillWait = 3000;
// Enough of a failing emulator's complaint for the log, however much it prints.
constexpr qsizetype ErrorBytesKept = 16 * 1024;
constexpr const char* SnapshotName = "run.z80";
constexpr const char* LockName = "owner.lock";
// A folder without its lock is left behind only when it is older than this: a launcher that
// has just made its folder takes the lock at once.
constexpr qint64 UnlockedFolderAge = 60;  // seconds

// Removes the folders of launchers whose processes are gone: those whose lock can be taken
// (QLockFile knows a lock whose process has ended), and those too old to be still without one.
void RemoveLeftFolders() {
  const QDir temporary(QDir::tempPath());
  const QDateTime unlockedBefore = QDateTime::currentDateTimeUtc().addSecs(-UnlockedFolderAge);
  for (const QFileInfo& folder : temporary.entryInfoList(
           {EmulatorRun::FolderPrefix + QStringLiteral("??????")}, QDir::Dirs | QDir::Hidden)) {
    if (folder.isSymLink()) continue;
    const QString lockPath = QDir(folder.filePath()).filePath(LockName);
    bool left = false;
    if (QFileInfo::exists(lockPath)) {
      QLockFile lock(lockPath);
      lock.setStaleLockTime(0);
      left = lock.tryLock(0);
      if (left) lock.unlock();
    } else {
      left = folder.lastModified().toUTC() < unlockedBefore;
    }
    if (left) QDir(folder.filePath()).removeRecursively();
  }
}

// The model's ROM options, from the first set whose files are all in `folder`.
QStringList ChooseRoms(const QString& folder, std::span<const RomFile> roms, QString& message) {
  const QDir dir(folder);
  const auto fileName = [](const RomFile& rom, const char* RomFile::*set) {
    return QString::fromLatin1(rom.*set);
  };
  for (const auto set : {&RomFile::original, &RomFile::openSE}) {
    QStringList arguments;
    for (const RomFile& rom : roms) {
      const QString path = dir.filePath(fileName(rom, set));
      if (!QFileInfo(path).isFile()) break;
      arguments << QString::fromLatin1(rom.option) << path;
    }
    if (arguments.size() == 2 * static_cast<qsizetype>(roms.size())) return arguments;
  }
  QStringList originals;
  QStringList openSE;
  for (const RomFile& rom : roms) {
    originals << fileName(rom, &RomFile::original);
    if (!openSE.contains(fileName(rom, &RomFile::openSE)))
      openSE << fileName(rom, &RomFile::openSE);
  }
  message = UiTextOf(UiText::NoRoms).arg(folder, originals.join(", "), openSE.join(", "));
  return {};
}

}  // namespace

const QStringList EmulatorRun::DefaultEmulators = {"fuse-sdl", "fuse-gtk", "fuse"};
const QString EmulatorRun::DefaultRomFolder = "/usr/share/spectrum-roms";
const QString EmulatorRun::FolderPrefix = "ZX-Mirt-";

EmulatorRun::EmulatorRun(QString romFolder, QStringList searchPath, QObject* parent)
    : QObject(parent), romFolder_(std::move(romFolder)), searchPath_(std::move(searchPath)) {
  RemoveLeftFolders();
}

EmulatorRun::~EmulatorRun() { End(); }

QString EmulatorRun::Program() const {
  return process_ != nullptr ? process_->program() : QString();
}

bool EmulatorRun::IsRunning() const {
  return process_ != nullptr && process_->state() != QProcess::NotRunning;
}

void EmulatorRun::End() {
  if (process_ == nullptr) return;
  // Ended on purpose: its exit is no failure to report.
  process_->disconnect(this);
  if (process_->state() != QProcess::NotRunning) {
    process_->terminate();
    if (!process_->waitForFinished(TerminateWait)) {
      process_->kill();
      process_->waitForFinished(KillWait);
    }
  }
  process_.reset();
}

QString EmulatorRun::FindProgram(const EmulatorSettings& settings, QString& message) const {
  const QString wanted = settings.program.trimmed();
  const QStringList candidates = wanted.isEmpty() ? DefaultEmulators : QStringList{wanted};
  for (const QString& name : candidates) {
    if (name.contains('/')) {
      const QFileInfo file(name);
      if (file.isFile() && file.isExecutable()) return file.absoluteFilePath();
      continue;
    }
    const QString found = QStandardPaths::findExecutable(name, searchPath_);
    if (!found.isEmpty()) return found;
  }
  message = wanted.isEmpty() ? UiTextOf(UiText::NoEmulator)
                             : UiTextOf(UiText::EmulatorNotFound).arg(wanted);
  return {};
}

QStringList EmulatorRun::RomArguments(bool model48K, QString& message) const {
  return model48K ? ChooseRoms(romFolder_, Roms48K, message)
                  : ChooseRoms(romFolder_, Roms128K, message);
}

QString EmulatorRun::Start(const std::vector<std::uint8_t>& z80Snapshot, bool model48K,
                           const EmulatorSettings& settings) {
  QString message;
  const QString program = FindProgram(settings, message);
  if (program.isEmpty()) return message;
  const QStringList roms = RomArguments(model48K, message);
  if (roms.isEmpty()) return message;
  if (folder_ == nullptr) {
    auto folder =
        std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(FolderPrefix + "XXXXXX"));
    if (!folder->isValid()) return UiTextOf(UiText::NoSnapshotFolder);
    auto lock = std::make_unique<QLockFile>(folder->filePath(LockName));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) return UiTextOf(UiText::NoSnapshotFolder);
    folder_ = std::move(folder);
    folderLock_ = std::move(lock);
  }

  // The emulator before read its snapshot when it started: it is ended only once this one is
  // in place.
  const QString snapshot = folder_->filePath(SnapshotName);
  const std::string reason =
      WriteFileAtomically(QFile::encodeName(snapshot).toStdString(), z80Snapshot);
  if (!reason.empty()) {
    return UiTextOf(UiText::SnapshotNotWritten).arg(snapshot, QString::fromStdString(reason));
  }
  End();

  QStringList arguments = {"--machine", model48K ? "48" : "128"};
  arguments << roms << QProcess::splitCommand(settings.arguments) << snapshot;
  process_ = std::make_unique<QProcess>();
  // Fuse may ignore SIGTERM, so the child is killed outright when the workbench's process ends
  // in any way. A workbench that died before the child set this is no longer its parent.
  const pid_t workbench = getpid();
  process_->setChildProcessModifier([workbench] {
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != workbench) raise(SIGKILL);
  });
  process_->setStandardInputFile(QProcess::nullDevice());
  process_->setStandardOutputFile(QProcess::nullDevice());
  errors_.clear();
  connect(process_.get(), &QProcess::readyReadStandardError, this, [this] {
    const QByteArray chunk = process_->readAllStandardError();
    if (started_.elapsed() <= earlyExitWindow_ && errors_.size() < ErrorBytesKept) {
      errors_.append(chunk.left(ErrorBytesKept - errors_.size()));
    }
  });
  connect(process_.get(), &QProcess::finished, this, &EmulatorRun::ReportExit);
  connect(process_.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) ReportFailedStart();
  });
  started_.start();
  process_->start(program, arguments);
  return {};
}

QStringList EmulatorRun::ErrorLines() const {
  QStringList lines;
  for (const QString& line : QString::fromLocal8Bit(errors_).split('\n')) {
    if (!line.trimmed().isEmpty()) lines << line.trimmed();
  }
  return lines;
}

void EmulatorRun::ReportFailedStart() {
  emit Failed(QStringList{
      UiTextOf(UiText::EmulatorNotStarted).arg(process_->program(), process_->errorString())});
}

void EmulatorRun::ReportExit(int exitCode, QProcess::ExitStatus status) {
  if (started_.elapsed() > earlyExitWindow_) return;
  if (status == QProcess::NormalExit && exitCode == 0) return;
  const QByteArray rest = process_->readAllStandardError();
  errors_.append(rest.left(ErrorBytesKept - errors_.size()));
  const QString program = QFileInfo(process_->program()).fileName();
  QStringList lines = {status == QProcess::CrashExit
                           ? UiTextOf(UiText::EmulatorCrashed).arg(program)
                           : UiTextOf(UiText::EmulatorFailed).arg(program).arg(exitCode)};
  lines << ErrorLines();
  emit Failed(lines);
}
