#include "EndSignals.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>

namespace {

// [0] is written by the handler, [1] read by the event loop.
int Pair[2] = {-1, -1};

extern "C" void NoteEndSignal(int) {
  const int saved = errno;
  const char byte = 1;
  // Non-blocking: with bytes already waiting, one more adds nothing.
  [[maybe_unused]] const ssize_t written = write(Pair[0], &byte, 1);
  errno = saved;
}

}  // namespace

EndSignals& EndSignals::Instance() {
  static EndSignals instance;
  return instance;
}

void EndSignals::Catch() {
  if (caught_) return;
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, Pair) != 0) {
    qWarning("SIGTERM and SIGHUP end the workbench at once: no socket pair (%s)", strerror(errno));
    return;
  }
  caught_ = true;
  // A child of the application, so that it goes before the event loop it is registered with.
  auto* notifier =
      new QSocketNotifier(Pair[1], QSocketNotifier::Read, QCoreApplication::instance());
  connect(notifier, &QSocketNotifier::activated, this, &EndSignals::ReadPending);
  struct sigaction action {};
  action.sa_handler = NoteEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int number : {SIGTERM, SIGHUP}) sigaction(number, &action, nullptr);
}

void EndSignals::ReadPending() {
  char bytes[64];
  while (read(Pair[1], bytes, sizeof bytes) > 0) {
  }
  emit Received();
}
