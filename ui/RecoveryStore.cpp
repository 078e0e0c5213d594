/*
 * Keeps a recovery copy of the editor's text as a JSON file in a per-user folder, named by a
 * random id and guarded by a lock file of the same name that is held for the store's life.
 * TextChanged marks the text dirty and starts a single-shot timer whose timeout calls WriteDue,
 * which fetches the content and writes it atomically unless it matches the last write.
 * ClaimLeftCopies collects copies whose locks it can take and holds those locks until Discard
 * removes the copy.
 */
#include "RecoveryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QUuid>
#include <QtGlobal>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "OutputImages.h"

namespace {

constexpr const char* CopyExtension = ".json";
constexpr const char* LockExtension = ".lock";
constexpr const char* FileKey = "file";
constexpr const char* WrittenKey = "written";
constexpr const char* TextKey = "text";

// A lock is stale only when the process that holds it is gone: a workbench may run for days.
std::unique_ptr<QLockFile> LockedFile(const QString& path) {
  auto lock = std::make_unique<QLockFile>(path);
  lock->setStaleLockTime(0);
  // tryLock(0) does not wait: a lock held elsewhere yields nullptr at once.
  if (!lock->tryLock(0)) return nullptr;
  return lock;
}

std::optional<RecoveryCopy> ReadCopy(const QString& path, const QString& id) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // Bytes that are not a JSON object give an empty object, which fails the checks below.
  const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
  const QDateTime written =
      QDateTime::fromString(object.value(QLatin1String(WrittenKey)).toString(), Qt::ISODateWithMs);
  // A missing file name is allowed and reads as empty; a missing text or time makes the copy
  // unreadable.
  if (!object.value(QLatin1String(TextKey)).isString() || !written.isValid()) return std::nullopt;
  return RecoveryCopy{id,
                      {object.value(QLatin1String(FileKey)).toString(),
                       object.value(QLatin1String(TextKey)).toString()},
                      written};
}

}  // namespace

QString RecoveryStore::DefaultFolder() {
  // Qt names the state folder only from 6.7 on; this is the XDG rule it follows.
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  if (state.isEmpty() || QDir::isRelativePath(state)) {
    state = QDir::homePath() + QStringLiteral("/.local/state");
  }
  return state + QStringLiteral("/ZX-Mirt/recovery");
}

RecoveryStore::RecoveryStore(std::function<RecoveryText()> content, QString folder, int interval,
                             QObject* parent)
    : QObject(parent),
      content_(std::move(content)),
      folder_(std::move(folder)),
      id_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
  // The copies hold the user's text: the folder is the user's alone.
  if (!QFileInfo::exists(folder_) && QDir().mkpath(folder_)) {
    QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  lock_ = LockedFile(PathOf(id_, LockExtension));
  // Without the lock WriteDue never writes, though ClaimLeftCopies still runs.
  if (!lock_) qWarning("No recovery copies: cannot lock a file in %s", qUtf8Printable(folder_));
  due_.setSingleShot(true);
  due_.setInterval(interval);
  connect(&due_, &QTimer::timeout, this, &RecoveryStore::WriteDue);
}

RecoveryStore::~RecoveryStore() = default;

QString RecoveryStore::PathOf(const QString& id, const char* extension) const {
  return folder_ + QLatin1Char('/') + id + QLatin1String(extension);
}

QString RecoveryStore::CopyPath() const { return PathOf(id_, CopyExtension); }

void RecoveryStore::TextChanged() {
  changed_ = true;
  // Later changes do not restart a running timer, so the write comes one interval after the first
  // change, however long the typing goes on.
  if (!due_.isActive()) due_.start();
}

bool RecoveryStore::WriteDue() {
  if (!changed_ || !lock_) return false;
  changed_ = false;
  const RecoveryText content = content_();
  // The hash covers the name and the text only, so an unchanged text is not rewritten just to
  // refresh its time.
  const std::size_t hash = qHashMulti(0, content.fileName, content.text);
  // written_ covers the first write, when writtenHash_ holds no hash yet.
  if (written_ && hash == writtenHash_) return false;
  const QJsonObject object{
      {QLatin1String(FileKey), content.fileName},
      {QLatin1String(WrittenKey), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
      {QLatin1String(TextKey), content.text},
  };
  const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);
  const std::string reason =
      WriteFileAtomically(QFile::encodeName(CopyPath()).toStdString(),
                          std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  // changed_ is already cleared, so after a failed write nothing tries again until the next
  // TextChanged.
  if (!reason.empty()) {
    qWarning("Recovery copy %s not written: %s", qUtf8Printable(CopyPath()), reason.c_str());
    return false;
  }
  written_ = true;
  writtenHash_ = hash;
  return true;
}

void RecoveryStore::Forget() {
  due_.stop();
  changed_ = false;
  written_ = false;
  // With written_ cleared, the next change writes a fresh copy even if its hash equals the old
  // one.
  QFile::remove(CopyPath());
}

QList<RecoveryCopy> RecoveryStore::ClaimLeftCopies() {
  QList<RecoveryCopy> copies;
  const QDir folder(folder_);
  const QString copyPattern = QStringLiteral("*") + QLatin1String(CopyExtension);
  for (const QFileInfo& file : folder.entryInfoList({copyPattern}, QDir::Files)) {
    const QString id = file.completeBaseName();
    // Skips this store's own copy and those already claimed, so a second call does not offer a
    // copy twice.
    if (id == id_ || claimed_.count(id) != 0) continue;
    std::unique_ptr<QLockFile> lock = LockedFile(PathOf(id, LockExtension));
    if (!lock) continue;  // its workbench is still running
    if (std::optional<RecoveryCopy> copy = ReadCopy(file.filePath(), id)) {
      copies.append(*copy);
      // Holding the lock in claimed_ keeps any other workbench from claiming the same copy in the
      // meantime.
      claimed_[id] = std::move(lock);
    } else {
      // Nothing in it can be offered, and it would only be tried again at every start.
      QFile::remove(file.filePath());
    }
  }
  // A workbench that crashed before it wrote a copy left its lock alone; taking such a lock
  // and letting it go removes it.
  const QString lockPattern = QStringLiteral("*") + QLatin1String(LockExtension);
  for (const QFileInfo& file : folder.entryInfoList({lockPattern}, QDir::Files)) {
    const QString id = file.completeBaseName();
    if (id != id_ && claimed_.count(id) == 0 && !QFileInfo::exists(PathOf(id, CopyExtension))) {
      LockedFile(file.filePath());
    }
  }
  // Newest first, by the time written inside each copy.
  std::sort(copies.begin(), copies.end(),
            [](const RecoveryCopy& a, const RecoveryCopy& b) { return a.written > b.written; });
  return copies;
}

void RecoveryStore::Discard(const RecoveryCopy& copy) {
  const auto claim = claimed_.find(copy.id);
  // Only a claimed copy can be discarded; any other is left alone.
  if (claim == claimed_.end()) return;
  QFile::remove(PathOf(copy.id, CopyExtension));
  claimed_.erase(claim);  // its lock goes with it
}
