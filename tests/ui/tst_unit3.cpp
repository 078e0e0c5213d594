// The options window on its own, driving a plain editor and gutter through scripted dialogs.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "AnsweringDialogs.h"
#include "OptionsClicks.h"
#include "PrivateSettings.h"
#include "Unit3.h"

namespace {

const QColor kGutterBackground(0xE3, 0xE3, 0xE3);

QFont EditorFont() {
  QFont font("Courier New");
  font.setPixelSize(13);
  font.setBold(true);
  return font;
}

}  // namespace

class Unit3Test : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void startsWithItsDesignedSettings();
  void fontSizeGoesToEditorAndGutter_data();
  void fontSizeGoesToEditorAndGutter();
  void keyboardSelectionAlsoSetsSize();
  void clickWithoutSelectionChangesNothing();
  void coloursGoToEditorOnly_data();
  void coloursGoToEditorOnly();
  void modelFollowsRadioButtons();
  void stateIsKeptBetweenOpenings();
  void emulatorSettingsAreKeptBetweenRuns();

 private:
  // The settings folder of the running test, never the user's.
  QString settingsFolder_;
  std::unique_ptr<QWidget> main_;
  QPlainTextEdit* editor_ = nullptr;
  QPlainTextEdit* gutter_ = nullptr;
  QPlainTextEdit* log_ = nullptr;
  std::unique_ptr<AnsweringDialogs> dialogs_;
  std::unique_ptr<TForm3> form_;
};

void Unit3Test::init() {
  settingsFolder_ = UseFreshSettings();
  main_ = std::make_unique<QWidget>();
  editor_ = new QPlainTextEdit(main_.get());
  gutter_ = new QPlainTextEdit(main_.get());
  log_ = new QPlainTextEdit(main_.get());
  editor_->setFont(EditorFont());
  gutter_->setFont(EditorFont());
  QPalette palette = gutter_->palette();
  palette.setColor(QPalette::Base, kGutterBackground);
  gutter_->setPalette(palette);
  dialogs_ = std::make_unique<AnsweringDialogs>();
  form_ = std::make_unique<TForm3>(*dialogs_, *editor_, *gutter_, main_.get());
}

void Unit3Test::cleanup() {
  QCOMPARE(dialogs_->unexpected, 0);
  form_.reset();
  dialogs_.reset();
  main_.reset();
}

void Unit3Test::startsWithItsDesignedSettings() {
  TForm3& form = *form_;
  QCOMPARE(form.windowTitle(), QString("Options"));
  QVERIFY(form.width() >= 429 && form.height() >= 252);
  QCOMPARE(form.PageControl1->count(), 4);
  QCOMPARE(form.PageControl1->tabText(0), QString("Editor"));
  QCOMPARE(form.PageControl1->tabText(1), QString("SNA"));
  QCOMPARE(form.PageControl1->tabText(2), QString("Emulator"));
  QCOMPARE(form.PageControl1->tabText(3), QString("Ассемблер"));
  QCOMPARE(form.PageControl1->currentWidget(), form.TabSheet2);
  QStringList items;
  for (int i = 0; i < form.ListBox1->count(); ++i) items << form.ListBox1->item(i)->text();
  QCOMPARE(items, QStringList({"8", "10", "11", "12", "14", "16", "18", "20"}));
  QVERIFY(form.ListBox1->selectedItems().isEmpty());
  QCOMPARE(form.Label1->text(), QString("Размер шрифта"));
  QCOMPARE(form.Button2->text(), QString("Цвет шрифта"));
  QCOMPARE(form.Button3->text(), QString("Цвет фона"));
  QCOMPARE(form.GroupBox1->title(), QString("Save for"));
  QCOMPARE(form.RadioButton1->text(), QString("48k model"));
  QCOMPARE(form.RadioButton2->text(), QString("128k model"));
  QCOMPARE(form.Button1->text(), QString("Ок"));
  QVERIFY(form.RadioButton2->isChecked());
  QVERIFY(!form.RadioButton1->isChecked());
  QVERIFY(form.Button1->isDefault());
  QVERIFY(!form.Is48KModel());
  QCOMPARE(form.Label2->text(), QString("Эмулятор"));
  QCOMPARE(form.Label3->text(), QString("Дополнительные аргументы"));
  QCOMPARE(form.Edit1->placeholderText(), QString("fuse-sdl, fuse-gtk, fuse"));
  for (const char* name :
       {"PageControl1", "TabSheet1", "TabSheet2", "ListBox1", "RadioButton1", "RadioButton2",
        "Button1", "Button2", "Button3", "TabSheet3", "Edit1", "Edit2"}) {
    QVERIFY2(form.findChild<QObject*>(name) != nullptr, name);
  }
}

void Unit3Test::fontSizeGoesToEditorAndGutter_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("points");
  const int points[] = {8, 10, 11, 12, 14, 16, 18, 20};
  for (int row = 0; row < 8; ++row) QTest::addRow("%d pt", points[row]) << row << points[row];
}

void Unit3Test::fontSizeGoesToEditorAndGutter() {
  QFETCH(int, row);
  QFETCH(int, points);
  const QFont logFont = log_->font();
  QSignalSpy changed(form_.get(), &TForm3::EditorFontChanged);
  form_->PageControl1->setCurrentWidget(form_->TabSheet1);
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  ClickItem(form_->ListBox1, row);
  for (QPlainTextEdit* memo : {editor_, gutter_}) {
    QCOMPARE(memo->font().pointSize(), points);
    QVERIFY(memo->font().bold());
    QCOMPARE(memo->font().family(), EditorFont().family());
  }
  // Same font, same line height: the gutter's numbers can stay level with the lines.
  QCOMPARE(QFontMetrics(gutter_->font()).lineSpacing(),
           QFontMetrics(editor_->font()).lineSpacing());
  QCOMPARE(log_->font(), logFont);
  QVERIFY(!changed.isEmpty());
}

void Unit3Test::keyboardSelectionAlsoSetsSize() {
  form_->PageControl1->setCurrentWidget(form_->TabSheet1);
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  ClickItem(form_->ListBox1, 3);
  QCOMPARE(editor_->font().pointSize(), 12);
  QTest::keyClick(form_->ListBox1, Qt::Key_Down);
  QCOMPARE(editor_->font().pointSize(), 14);
  QCOMPARE(gutter_->font().pointSize(), 14);
}

void Unit3Test::clickWithoutSelectionChangesNothing() {
  QSignalSpy changed(form_.get(), &TForm3::EditorFontChanged);
  form_->ListBox1Click();
  QListWidget* list = form_->ListBox1;
  form_->PageControl1->setCurrentWidget(form_->TabSheet1);
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  const QRect last = list->visualItemRect(list->item(list->count() - 1));
  const QPoint below(last.left() + 2, last.bottom() + 3);
  QVERIFY2(list->viewport()->rect().contains(below), "the list has no empty area to click");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
  QVERIFY(list->selectedItems().isEmpty());
  QCOMPARE(editor_->font(), EditorFont());
  QCOMPARE(gutter_->font(), EditorFont());
  QVERIFY(changed.isEmpty());
}

void Unit3Test::coloursGoToEditorOnly_data() {
  QTest::addColumn<bool>("background");
  QTest::newRow("Цвет шрифта") << false;
  QTest::newRow("Цвет фона") << true;
}

void Unit3Test::coloursGoToEditorOnly() {
  QFETCH(bool, background);
  const QPalette::ColorRole role = background ? QPalette::Base : QPalette::Text;
  QPushButton* button = background ? form_->Button3 : form_->Button2;
  const QPalette gutterBefore = gutter_->palette();
  const QPalette logBefore = log_->palette();
  const QColor original = editor_->palette().color(role);

  // Cancelled: nothing changes.
  QTest::mouseClick(button, Qt::LeftButton);
  QCOMPARE(dialogs_->colourPresets, QList<QColor>{original});
  QCOMPARE(editor_->palette().color(role), original);

  const QColor chosen(12, 200, 99);
  dialogs_->colourAnswers << chosen;
  QTest::mouseClick(button, Qt::LeftButton);
  QCOMPARE(editor_->palette().color(QPalette::Active, role), chosen);
  QCOMPARE(editor_->palette().color(QPalette::Inactive, role), chosen);
  QCOMPARE(editor_->viewport()->palette().color(role), chosen);
  const QPalette::ColorRole other = background ? QPalette::Text : QPalette::Base;
  QCOMPARE(editor_->palette().color(other),
           QPlainTextEdit().palette().color(other));  // the other colour is untouched

  // The next opening of the dialog starts from the chosen colour.
  QTest::mouseClick(button, Qt::LeftButton);
  QCOMPARE(dialogs_->colourPresets.last(), chosen);

  QCOMPARE(gutter_->palette(), gutterBefore);
  QCOMPARE(gutter_->palette().color(QPalette::Base), kGutterBackground);
  QCOMPARE(log_->palette(), logBefore);
}

void Unit3Test::modelFollowsRadioButtons() {
  TForm3& form = *form_;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  ClickRadio(form.RadioButton1);
  QVERIFY(form.Is48KModel());
  QVERIFY(!form.RadioButton2->isChecked());
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  QVERIFY(!form.isVisible());
  QVERIFY(form.Is48KModel());
  form.show();
  ClickRadio(form.RadioButton2);
  QVERIFY(!form.Is48KModel());
}

// Closed once with "Ок" and once with the close box: tab, size and model all survive.
void Unit3Test::stateIsKeptBetweenOpenings() {
  TForm3& form = *form_;
  QTimer::singleShot(0, &form, [&form] {
    ClickRadio(form.RadioButton1);
    form.PageControl1->setCurrentWidget(form.TabSheet1);
    ClickItem(form.ListBox1, 4);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
  });
  QCOMPARE(form.exec(), int(QDialog::Accepted));

  QTimer::singleShot(0, &form, [&form] { form.close(); });
  form.exec();

  QCOMPARE(form.PageControl1->currentWidget(), form.TabSheet1);
  QCOMPARE(form.ListBox1->currentRow(), 4);
  QVERIFY(form.ListBox1->item(4)->isSelected());
  QVERIFY(form.Is48KModel());
  QCOMPARE(editor_->font().pointSize(), 14);
  QCOMPARE(gutter_->font().pointSize(), 14);
}

void Unit3Test::emulatorSettingsAreKeptBetweenRuns() {
  QCOMPARE(form_->Emulator().program, QString());
  QCOMPARE(form_->Emulator().arguments, QString());
  form_->PageControl1->setCurrentWidget(form_->TabSheet3);
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  QTest::keyClicks(form_->Edit1, "fuse-gtk");
  QTest::keyClicks(form_->Edit2, "--no-sound");
  QCOMPARE(form_->Emulator().program, QString("fuse-gtk"));
  QCOMPARE(form_->Emulator().arguments, QString("--no-sound"));
  QTest::mouseClick(form_->Button1, Qt::LeftButton);

  // The next run of the workbench: a new window reads them back.
  form_ = std::make_unique<TForm3>(*dialogs_, *editor_, *gutter_, main_.get());
  QCOMPARE(form_->Edit1->text(), QString("fuse-gtk"));
  QCOMPARE(form_->Edit2->text(), QString("--no-sound"));
  QCOMPARE(form_->Emulator().program, QString("fuse-gtk"));
  QVERIFY(
      QFileInfo(
          QSettings(QSettings::IniFormat, QSettings::UserScope, "ZX-Mirt", "ZX-Mirt").fileName())
          .absolutePath()
          .startsWith(settingsFolder_));

  form_->Edit1->clear();
  form_->Edit2->clear();
  form_ = std::make_unique<TForm3>(*dialogs_, *editor_, *gutter_, main_.get());
  QCOMPARE(form_->Emulator().program, QString());
  QCOMPARE(form_->Emulator().arguments, QString());
}

QTEST_MAIN(Unit3Test)
#include "tst_unit3.moc"
