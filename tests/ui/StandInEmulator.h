#pragma once
// A stand-in for Fuse in a folder of its own: a shell script that records its name and
// arguments, prints a chosen complaint, and exits with a chosen status or stays running,
// deaf to SIGTERM as Fuse can be. Beside it, the ROM folder a launcher is pointed at.

#include <signal.h>

#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <memory>

#include "EmulatorRun.h"

struct StandIn {
  int status = 0;
  bool stays = false;  // runs until killed, ignoring SIGTERM
  bool crashes = false;
  QByteArray complaint;
};

inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

inline bool IsAlive(qint64 pid) { return kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH; }

class StandInEmulator {
 public:
  StandInEmulator() {
    for (const char* folder : {"bin", "roms", "runs"}) QDir(dir_.path()).mkpath(folder);
  }

  bool IsValid() const { return dir_.isValid() && QFileInfo(dir_.filePath("runs")).isDir(); }
  QString Path() const { return dir_.path(); }
  QString Bin() const { return dir_.filePath("bin"); }
  QString Roms() const { return dir_.filePath("roms"); }

  // A launcher that finds programs in Bin() alone and ROMs in Roms().
  std::unique_ptr<EmulatorRun> Launcher() const {
    return std::make_unique<EmulatorRun>(Roms(), QStringList{Bin()});
  }

  void Install(const QString& name, const StandIn& standIn) const {
    const QString runs = dir_.filePath("runs");
    QByteArray script = "#!/bin/sh\n";
    // Written beside and renamed, so the test never reads half a record.
    const QByteArray record = "'" + runs.toUtf8() + "'/$$";
    script += "{ basename \"$0\"; printf '%s\\n' \"$@\"; } > " + record + ".tmp\n";
    script += "mv " + record + ".tmp " + record + ".run\n";
    if (!standIn.complaint.isEmpty()) {
      script += "cat >&2 <<'END'\n" + standIn.complaint + "\nEND\n";
    }
    if (standIn.stays) script += "trap '' TERM\nexec sleep 60\n";
    if (standIn.crashes) script += "kill -SEGV $$\n";
    script += "exit " + QByteArray::number(standIn.status) + "\n";
    const QString path = QDir(Bin()).filePath(name);
    WriteFile(path, script);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  void InstallRoms(const QStringList& names) const {
    for (const QString& name : names) WriteFile(QDir(Roms()).filePath(name), "ROM");
  }

  // The recorded runs, oldest first: for each, the program's name and then its arguments.
  QList<QStringList> Runs() const {
    QList<QStringList> runs;
    const QDir folder(dir_.filePath("runs"));
    for (const QString& name :
         folder.entryList({"*.run"}, QDir::Files, QDir::Time | QDir::Reversed)) {
      QFile file(folder.filePath(name));
      if (!file.open(QIODevice::ReadOnly)) continue;
      QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
      lines.removeLast();
      runs << lines;
    }
    return runs;
  }

  QList<qint64> Pids() const {
    QList<qint64> pids;
    for (const QString& name : QDir(dir_.filePath("runs")).entryList({"*.run"}, QDir::Files)) {
      pids << name.chopped(4).toLongLong();
    }
    return pids;
  }

 private:
  QTemporaryDir dir_;
};
