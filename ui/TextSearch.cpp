/*
 * Searches forward from `position`. On a miss it searches once more from 0 and marks that match as
 * wrapped. An empty text matches nothing.
 */
#include "TextSearch.h"

#include <QTextDocument>

TextMatch FindText(const QTextDocument& document, const QString& text, int position,
                   bool matchCase) {
  if (text.isEmpty()) return {};
  QTextDocument::FindFlags flags;
  if (matchCase) flags |= QTextDocument::FindCaseSensitively;
  const QTextCursor ahead = document.find(text, position, flags);
  if (!ahead.isNull()) return {ahead, false};
  const QTextCursor fromTop = document.find(text, 0, flags);
  if (fromTop.isNull()) return {};
  return {fromTop, true};
}
