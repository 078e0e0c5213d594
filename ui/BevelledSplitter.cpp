/*
 * Gives a splitter its own handles: each is a silver bar with a white line on its leading edge and
 * a grey one on its trailing edge.
 */
#include "BevelledSplitter.h"

#include <QPainter>
#include <QSplitterHandle>

namespace {

class BevelledHandle : public QSplitterHandle {
 public:
  using QSplitterHandle::QSplitterHandle;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect bar = rect();
    painter.fillRect(bar, QColor(0xC0, 0xC0, 0xC0));
    // Light from the top left: the leading edge white, the trailing edge grey.
    painter.setPen(Qt::white);
    // A vertical splitter has horizontal handles, so the white line runs along the top; otherwise
    // it runs down the left.
    painter.drawLine(bar.topLeft(),
                     orientation() == Qt::Vertical ? bar.topRight() : bar.bottomLeft());
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawLine(orientation() == Qt::Vertical ? bar.bottomLeft() : bar.topRight(),
                     bar.bottomRight());
  }
};

}  // namespace

QSplitterHandle* BevelledSplitter::createHandle() {
  return new BevelledHandle(orientation(), this);
}
