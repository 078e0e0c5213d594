#pragma once
// The files last opened or saved, newest first, kept between runs. Every change reads the kept
// list afresh, so two workbenches running at once do not undo each other's entries.

#include <QString>
#include <QStringList>

namespace RecentFiles {

inline constexpr int Limit = 8;

QStringList Items();
// To the top of the list, once; the oldest beyond the limit drop off.
void Add(const QString& path);
void Remove(const QString& path);

}  // namespace RecentFiles
