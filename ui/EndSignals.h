#pragma once
// SIGTERM and SIGHUP (a plain kill, the end of the desktop session) reach the workbench as a Qt
// signal, so that it can end as a close would. The handler itself only notes the signal and
// writes one byte to a socket pair; the event loop reads it and emits Received(), so no Qt call
// runs inside the handler.

#include <QObject>

class EndSignals : public QObject {
  Q_OBJECT

 public:
  // The one object of the process, which windows connect to whether or not Catch() ran.
  static EndSignals& Instance();
  // Installs the handlers; needs the application object. Once is enough.
  void Catch();

 signals:
  void Received();

 private:
  EndSignals() = default;
  void ReadPending();

  bool caught_ = false;
};
