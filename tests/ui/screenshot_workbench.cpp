// Opens a source in the workbench window through its own Open command, compiles it and
// writes a picture of the window. Run it on a real display (or Xvfb), not offscreen.
#include <QApplication>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTimer>
#include <cstdio>
#include <utility>

#include "DialogSeam.h"
#include "UiTexts.h"
#include "Unit1.h"
#include "WorkbenchActions.h"

namespace {

// The real dialogs, except that Open is answered with the given file.
class OpenOnce : public QtDialogs {
 public:
  explicit OpenOnce(QString path) : path_(std::move(path)) {}
  QString ExecuteFileDialog(QFileDialog&) override { return std::exchange(path_, QString()); }

 private:
  QString path_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(UiTextOf(UiText::WindowTitle));
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() != 3) {
    std::fprintf(stderr, "usage: screenshot_workbench SOURCE PICTURE.png\n");
    return 2;
  }
  OpenOnce dialogs(arguments[1]);
  TForm1 form(&dialogs);
  form.show();
  Action(form, "Load1")->trigger();
  Action(form, "Compile1")->trigger();
  // Drag the log's splitter up far enough to show the whole compile report.
  const int logLines = form.Memo1()->document()->blockCount() + 1;
  form.Splitter1()->setSizes({form.height(), logLines * form.Memo1()->fontMetrics().lineSpacing()});
  int status = 1;
  // Long enough for the window to be mapped and painted once.
  QTimer::singleShot(1000, &form, [&] {
    status = form.grab().save(arguments[2]) ? 0 : 1;
    QApplication::quit();
  });
  QApplication::exec();
  return status;
}
