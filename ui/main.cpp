#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "UiTexts.h"
#include "Unit1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(UiTextOf(UiText::WindowTitle));
  try {
    TForm1 form1;
    form1.show();
    return QApplication::exec();
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, UiTextOf(UiText::WindowTitle), QString::fromUtf8(error.what()));
    return 1;
  }
}
