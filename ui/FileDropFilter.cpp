/*
 * Filters drag and drop events on the widgets it watches and takes only those that carry a local
 * file: moving drags are accepted, and a drop reports the first local path through FileDropped
 * from a zero-delay timer, after the drop event has returned.
 */
#include "FileDropFilter.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace {

// The first local file among the dragged items; empty when there is none.
QString DraggedFile(const QMimeData* data) {
  if (data == nullptr) return {};
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) return url.toLocalFile();
  }
  return {};
}

}  // namespace

bool FileDropFilter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      // Breaking out hands the event to QObject::eventFilter, which returns false, so the widget
      // still gets drags of other data.
      if (DraggedFile(drag->mimeData()).isEmpty()) break;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QString path = DraggedFile(drop->mimeData());
      if (path.isEmpty()) break;
      drop->acceptProposedAction();
      // With this as the context object, the queued call is dropped if the filter is destroyed
      // first.
      QTimer::singleShot(0, this, [this, path] { emit FileDropped(path); });
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
