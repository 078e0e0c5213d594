#pragma once
// Catches a file dragged onto the widgets it watches, so that it is opened rather than pasted
// into the editor as its path. The file is reported once the drop has ended, so that questions
// asked before opening it do not hold up the program it was dragged from.

#include <QObject>
#include <QString>

class FileDropFilter : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 signals:
  void FileDropped(const QString& path);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
