#pragma once
// Source text files as the workbench opens and saves them; SourceDecoding.h decides how their
// bytes are read and written.

#include <QString>

#include "SourceDecoding.h"

struct DecodedSource {
  // Lines joined by '\n' alone; a final '\n' only when the file ended with a line end.
  QString text;
  SourceEncoding encoding = SourceEncoding::Cp1251;
};

// Why a file is not read: it is no regular file (a FIFO, a device, a socket, a folder) or it lies
// in /proc or /sys, whose files can block a reader for good (/proc/kmsg). Empty for an ordinary
// file, and for one that is not there. Asks the file system only; the file is never opened.
QString SpecialFileReason(const QString& path);

// Both return the system's reason on failure, empty on success. A special file is not read.
QString ReadSourceFile(const QString& path, DecodedSource& source);
// Writes `text` as EncodeSource makes it, through a temporary file beside `path` and a rename,
// so a failed save keeps the old file.
QString WriteSourceFile(const QString& path, const QString& text, SourceEncoding& encoding);
