/*
 * Makes the main window lazily on the scripted dialogs and, between test functions, replaces the
 * settings, folder and dialogs, failing a test that left a question unanswered.
 */
#include "WindowTest.h"

#include <QTest>

#include "PrivateSettings.h"

TForm1& WindowTest::ShownWindow() {
  if (!window_) {
    window_ = std::make_unique<TForm1>(dialogs_.get());
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get())) qFatal("The main window was not shown");
  }
  return *window_;
}

void WindowTest::init() {
  settingsFolder_ = UseFreshSettings();
  folder_ = std::make_unique<QTemporaryDir>();
  QVERIFY(folder_->isValid());
  dialogs_ = std::make_unique<ScriptedDialogs>();
}

void WindowTest::cleanup() {
  const int unanswered = dialogs_->unanswered;
  // The window was made on the dialogs' pointer, so it goes before them.
  window_.reset();
  dialogs_.reset();
  folder_.reset();
  // Compared last, because a failing QCOMPARE returns at once and the teardown above has already
  // run by then.
  QCOMPARE(unanswered, 0);
}
