#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <exception>
#include <iostream>
#include <string_view>

#include "Unit1.h"

namespace {

constexpr std::string_view WorkbenchUsage =
    "Usage: zxmirt [options]\n"
    "Opens the ZX-Mirt workbench: an editor and assembler for Z80 programs for the\n"
    "ZX Spectrum 48K and 128K. zxmirt-asm runs the same assembler from the command line.\n"
    "\n"
    "  --help     print this help\n"
    "  --version  print the version\n"
    "\n"
    "The options of every Qt program, such as -platform NAME, are accepted too.\n";

// Answered before Qt starts, so that they work without a display. Returns whether one was.
bool AnswerInformationOption(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") break;
    if (arg == "--help") {
      std::cout << WorkbenchUsage;
      return true;
    }
    if (arg == "--version") {
      std::cout << "zxmirt " << ZXMIRT_VERSION << '\n';
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (AnswerInformationOption(argc, argv)) return std::cout.flush() ? 0 : 1;
  QApplication application(argc, argv);
  QApplication::setApplicationName(TForm1::windowTitleBase);
  QApplication::setApplicationVersion(QStringLiteral(ZXMIRT_VERSION));
  // Lets the desktop match the window to zxmirt.desktop and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("zxmirt"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/zxmirt.svg")));
  try {
    TForm1 form1;
    form1.show();
    return QApplication::exec();
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, TForm1::windowTitleBase, QString::fromUtf8(error.what()));
    return 1;
  }
}
