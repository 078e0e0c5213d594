// Qt's own buttons in Russian, as the program's own texts are, whatever the user's locale: each
// case runs this program again (--buttons) under that locale's environment, which is read once,
// when Qt starts, and loads Qt's translation as the workbench does.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <string_view>

#include "DialogSeam.h"
#include "QtTranslations.h"

namespace {

// The buttons of the unsaved-changes question as the real dialog shows them, Save first.
QStringList SaveQuestionButtons() {
  QStringList texts;
  QTimer::singleShot(0, [&texts] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    for (const auto button : {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel}) {
      texts << box->button(button)->text().remove(QLatin1Char('&'));
    }
    box->button(QMessageBox::Cancel)->click();
  });
  QtDialogs dialogs;
  const DialogSeam::SaveAnswer answer =
      dialogs.AskSaveChanges(nullptr, QStringLiteral("ZX-Mirt"), QStringLiteral("?"));
  if (answer != DialogSeam::SaveAnswer::Cancel) texts << QStringLiteral("<not cancelled>");
  return texts;
}

// The buttons of the stale-code question, Save, the third answer and Cancel, then the default
// button; the third is clicked, and what the question returned follows.
QStringList StaleQuestionButtons() {
  QStringList texts;
  QTimer::singleShot(0, [&texts] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    QAbstractButton* third = nullptr;
    for (QAbstractButton* button : box->buttons()) {
      if (button != box->button(QMessageBox::Save) && button != box->button(QMessageBox::Cancel)) {
        third = button;
      }
    }
    if (third == nullptr) return;
    texts << box->button(QMessageBox::Save)->text().remove(QLatin1Char('&'))
          << third->text().remove(QLatin1Char('&'))
          << box->button(QMessageBox::Cancel)->text().remove(QLatin1Char('&'))
          << box->defaultButton()->text().remove(QLatin1Char('&'));
    third->click();
  });
  QtDialogs dialogs;
  const DialogSeam::StaleAnswer answer =
      dialogs.AskStaleCode(nullptr, QStringLiteral("Внимание"), QStringLiteral("?"));
  texts << (answer == DialogSeam::StaleAnswer::CompileAndSave ? QStringLiteral("compile")
                                                              : QStringLiteral("<other>"));
  return texts;
}

// --buttons: prints the buttons of each question, a line each, separated by "|".
int PrintButtons(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QTranslator translator;
  if (!LoadQtTranslations(translator)) std::puts("<not loaded>");
  QApplication::installTranslator(&translator);
  std::puts(SaveQuestionButtons().join(QLatin1Char('|')).toUtf8().constData());
  std::puts(StaleQuestionButtons().join(QLatin1Char('|')).toUtf8().constData());
  return 0;
}

}  // namespace

class TestQtTranslations : public QObject {
  Q_OBJECT

 private slots:
  void russianInEveryLocale_data() {
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::newRow("LANG=C") << "LANG"
                            << "C";
    QTest::newRow("LANG=en_US.UTF-8") << "LANG"
                                      << "en_US.UTF-8";
    QTest::newRow("LC_ALL=de_DE.UTF-8") << "LC_ALL"
                                        << "de_DE.UTF-8";
    QTest::newRow("LANGUAGE=uk") << "LANGUAGE"
                                 << "uk";
    QTest::newRow("LANG=ru_RU.UTF-8") << "LANG"
                                      << "ru_RU.UTF-8";
  }
  void russianInEveryLocale() {
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
      environment.remove(QLatin1String(name));
    }
    environment.insert(variable, value);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--buttons")});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()).trimmed(),
             QStringLiteral("Сохранить|Отклонить|Отмена\n"
                            "Сохранить|Компилировать и сохранить|Отмена|Отмена|compile"));
  }

  // Without the translation Qt speaks English: the buttons above are its doing.
  void englishWithoutIt() {
    QCOMPARE(SaveQuestionButtons(), (QStringList{"Save", "Discard", "Cancel"}));
  }
};

int main(int argc, char* argv[]) {
  if (argc == 2 && std::string_view(argv[1]) == "--buttons") return PrintButtons(argc, argv);
  QApplication application(argc, argv);
  TestQtTranslations test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_qt_translations.moc"
