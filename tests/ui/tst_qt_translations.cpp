// Qt's own buttons in the user's language. The program runs as under a Russian desktop
// (LC_ALL=ru_RU.UTF-8, set before Qt starts, as a login session sets it), which is what
// selects the translation of the workbench itself.
#include <QAbstractButton>
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTranslator>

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

}  // namespace

class TestQtTranslations : public QObject {
  Q_OBJECT

 private slots:
  void theSystemsLanguage() {
    QCOMPARE(QLocale().language(), QLocale::Russian);
    QTranslator translator;
    QVERIFY(LoadQtTranslations(translator, QLocale()));
    QVERIFY(QApplication::installTranslator(&translator));
    QCOMPARE(SaveQuestionButtons(), (QStringList{"Сохранить", "Отклонить", "Отмена"}));
    QApplication::removeTranslator(&translator);
    QCOMPARE(SaveQuestionButtons(), (QStringList{"Save", "Discard", "Cancel"}));
  }

  void otherLanguages_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("save");
    QTest::newRow("Ukrainian") << "uk_UA" << true << "Зберегти";
    QTest::newRow("German") << "de_DE" << true << "Speichern";
    QTest::newRow("English") << "en_US" << true << "Save";
    // No language at all: nothing to load, Qt's own English.
    QTest::newRow("C") << "C" << false << "Save";
  }
  void otherLanguages() {
    QFETCH(QString, locale);
    QFETCH(bool, loaded);
    QFETCH(QString, save);
    QTranslator translator;
    QCOMPARE(LoadQtTranslations(translator, QLocale(locale)), loaded);
    QApplication::installTranslator(&translator);
    QCOMPARE(SaveQuestionButtons().value(0), save);
    QApplication::removeTranslator(&translator);
  }
};

int main(int argc, char* argv[]) {
  qputenv("LC_ALL", "ru_RU.UTF-8");
  qunsetenv("LANGUAGE");
  QApplication application(argc, argv);
  TestQtTranslations test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_qt_translations.moc"
