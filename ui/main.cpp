#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QTranslator>
#include <exception>
#include <iostream>
#include <string_view>

#include "EndSignals.h"
#include "QtTranslations.h"
#include "UiTexts.h"
#include "Unit1.h"
#include "WorkbenchArguments.h"
#include "WorkbenchSettings.h"

namespace {

constexpr std::string_view WorkbenchUsage =
    "Usage: zxmirt [options] [FILE]\n"
    "Opens the ZX-Mirt workbench: an editor and assembler for Z80 programs for the\n"
    "ZX Spectrum 48K and 128K, with FILE in the editor when one is given (a FILE that\n"
    "does not exist yet is created by Save).\n"
    "zxmirt-asm runs the same assembler from the command line.\n"
    "\n"
    "  --dialect NAME  the assembler's language: classic (ZX-Mirt's own, the default),\n"
    "                  pasmo or sjasmplus; kept for later starts, as View > Options >\n"
    "                  Ассемблер keeps it\n"
    "  --help          print this help\n"
    "  --version       print the version\n"
    "\n"
    "The options of every Qt program, such as -platform NAME, are accepted too.\n"
    "\n"
    "Keys: New Ctrl+N, Open Ctrl+O, Save Ctrl+S, Save as Ctrl+Shift+S, Quit Ctrl+Q,\n"
    "Undo Ctrl+Z, Redo Ctrl+Y or Ctrl+Shift+Z, Cut Ctrl+X, Copy Ctrl+C, Paste Ctrl+V,\n"
    "Select all Ctrl+A, Find label Ctrl+F, Find text Ctrl+Shift+F, Find next F3,\n"
    "Go to line Ctrl+G, Compile Ctrl+F9, Run F9; F10 or Alt with the underlined letter\n"
    "opens a menu.\n"
    "\n"
    "Settings (the options, the window's size and splitters, the recent files and the\n"
    "dialogs' folders) are kept in ~/.config/ZX-Mirt/ZX-Mirt.ini, or under\n"
    "$XDG_CONFIG_HOME when that is set.\n";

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
  // Qt has taken its own options out of the arguments by now.
  const WorkbenchArguments arguments = ParseWorkbenchArguments(QApplication::arguments());
  if (!arguments.error.isEmpty()) {
    std::cerr << "zxmirt: " << arguments.error.toStdString() << "\nTry 'zxmirt --help'.\n";
    return 2;
  }
  QApplication::setApplicationName(UiTextOf(UiText::WindowTitle));
  QApplication::setApplicationVersion(QStringLiteral(ZXMIRT_VERSION));
  // Lets the desktop match the window to zxmirt.desktop and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("zxmirt"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/zxmirt.svg")));
  if (arguments.dialect) {
    AssemblerSettings assembler = LoadAssemblerSettings();
    assembler.dialect = *arguments.dialect;
    SaveAssemblerSettings(assembler);
  }
  QTranslator qtTexts;
  if (LoadQtTranslations(qtTexts)) QApplication::installTranslator(&qtTexts);
  // Before the window, whose start may already ask about recovery copies.
  EndSignals::Instance().Catch();
  try {
    TForm1 form1(nullptr, nullptr, nullptr, arguments.file);
    form1.show();
    return QApplication::exec();
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, UiTextOf(UiText::WindowTitle), QString::fromUtf8(error.what()));
    return 1;
  }
}
