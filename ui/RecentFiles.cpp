/*
 * Keeps the recent-files list in the workbench settings: each call loads the stored list, cleans
 * it, changes it and saves it, with no copy held between calls.
 */
#include "RecentFiles.h"

#include <QFileInfo>

#include "WorkbenchSettings.h"

namespace {

// One spelling per file, whichever way it was reached.
QString Entry(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

}  // namespace

namespace RecentFiles {

QStringList Items() {
  QStringList items = LoadRecentFiles();
  items.removeAll(QString());
  items.removeDuplicates();
  if (items.size() > Limit) items.resize(Limit);
  return items;
}

void Add(const QString& path) {
  const QString entry = Entry(path);
  QStringList items = Items();
  items.removeAll(entry);
  items.prepend(entry);
  if (items.size() > Limit) items.resize(Limit);
  SaveRecentFiles(items);
}

void Remove(const QString& path) {
  QStringList items = Items();
  // Saves only when the path was listed, so removing an unknown file writes nothing.
  if (items.removeAll(Entry(path)) > 0) SaveRecentFiles(items);
}

}  // namespace RecentFiles
