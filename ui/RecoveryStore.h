#pragma once
// Recovery copies of unsaved text, so that a crash or a power cut takes at most a few seconds
// of typing with it. Each workbench keeps one copy of its own in the user's state folder,
// named by an id of its own and guarded by a lock file that it holds while it runs. A copy
// whose lock nobody holds was left by a workbench that ended without saving or discarding its
// text, and only such copies are offered; the workbench that claims one holds its lock in turn,
// so no two workbenches offer the same copy.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>

class QLockFile;

// What a copy keeps.
struct RecoveryText {
  QString fileName;  // the source file the text belongs to; empty when it has none
  QString text;
};

struct RecoveryCopy {
  QString id;
  RecoveryText content;
  QDateTime written;  // UTC
};

class RecoveryStore : public QObject {
  Q_OBJECT

 public:
  // $XDG_STATE_HOME/ZX-Mirt/recovery, or ~/.local/state/ZX-Mirt/recovery without it.
  static QString DefaultFolder();
  static constexpr int DefaultInterval = 3000;  // ms

  // `content` is asked for the text when a copy is due.
  explicit RecoveryStore(std::function<RecoveryText()> content, QString folder = DefaultFolder(),
                         int interval = DefaultInterval, QObject* parent = nullptr);
  // Keeps the copy: a store that goes without Forget() went as a crash would.
  ~RecoveryStore() override;

  // The text changed: a copy follows within the interval, and at most one per interval.
  void TextChanged();
  // The text was saved or discarded: its copy goes.
  void Forget();
  // Writes the copy if the text differs from the one last written; false when it did not write.
  bool WriteDue();
  // This workbench's copy, whether written yet or not.
  QString CopyPath() const;

  // The copies of workbenches no longer running, newest first. Each stays claimed by this
  // store until it is discarded or the store goes.
  QList<RecoveryCopy> ClaimLeftCopies();
  // Removes a claimed copy for good.
  void Discard(const RecoveryCopy& copy);

 private:
  QString PathOf(const QString& id, const char* extension) const;

  std::function<RecoveryText()> content_;
  QString folder_;
  QString id_;
  std::unique_ptr<QLockFile> lock_;
  std::map<QString, std::unique_ptr<QLockFile>> claimed_;
  QTimer due_;
  bool changed_ = false;
  std::size_t writtenHash_ = 0;
  bool written_ = false;
};
