#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "Unit1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(TForm1::windowTitleBase);
  try {
    TForm1 form1;
    form1.show();
    return QApplication::exec();
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, TForm1::windowTitleBase, QString::fromUtf8(error.what()));
    return 1;
  }
}
