#pragma once
// Plain text search in the editor's document: forward, and on from the top after the end.

#include <QString>
#include <QTextCursor>

class QTextDocument;

struct TextMatch {
  QTextCursor cursor;    // selects the match; null when there is none
  bool wrapped = false;  // found only by going on from the top
};

// The first match of `text` at or after `position`, else the first from the top. Letter case
// counts only with `matchCase`. A match never spans a line end.
TextMatch FindText(const QTextDocument& document, const QString& text, int position,
                   bool matchCase);
