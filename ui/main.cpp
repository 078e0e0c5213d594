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

// Answered before Qt starts, so that they work without a display. Returns whether one was.
bool AnswerInformationOption(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") break;
    if (arg == "--help") {
      std::cout << UiTextOf(UiText::WorkbenchHelp).toStdString();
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
