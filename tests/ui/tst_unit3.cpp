// The options window on its own: what it reports and keeps, through scripted dialogs.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QtTest>
#include <memory>
#include <optional>
#include <vector>

#include "OptionsClicks.h"
#include "Unit3.h"
#include "WindowTest.h"

namespace {

// The editor's colours before any is chosen.
const QPalette kEditorPalette = [] {
  // Text and base colours that differ from any default let the tests check that colour dialogs
  // start from the palette handed to the form.
  QPalette palette;
  palette.setColor(QPalette::Text, QColor(0x10, 0x20, 0x30));
  palette.setColor(QPalette::Base, QColor(0xF0, 0xE0, 0xD0));
  return palette;
}();

}  // namespace

class Unit3Test : public WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void startsWithItsDesignedSettings();
  void fontSizeIsReported_data();
  void fontSizeIsReported();
  void keyboardSelectionAlsoReportsSize();
  void clickWithoutSelectionReportsNothing();
  void coloursAreReported_data();
  void coloursAreReported();
  void modelFollowsRadioButtons();
  void stateIsKeptBetweenOpenings();
  void choicesAreKeptBetweenRuns();
  void emulatorSettingsAreKeptBetweenRuns();

 private:
  // Every report of the window since it was made.
  std::vector<EditorOptions> reported_;
  std::unique_ptr<TForm3> form_;
  void MakeForm();
};

// Called from init and again in the middle of a test to stand for a new start. The old form is
// destroyed by the assignment. reported_ is cleared and connected only after construction, so it
// holds only reports caused by actions on this form.
void Unit3Test::MakeForm() {
  form_ = std::make_unique<TForm3>(Dialogs(), kEditorPalette);
  reported_.clear();
  connect(form_.get(), &TForm3::EditorOptionsChosen, this,
          [this](const EditorOptions& options) { reported_.push_back(options); });
}

// The base fixture's setup runs first, so the form is built on Dialogs() after that setup.
void Unit3Test::init() {
  WindowTest::init();
  MakeForm();
}

// The form, which was built on Dialogs(), is destroyed before the base fixture is torn down.
void Unit3Test::cleanup() {
  form_.reset();
  WindowTest::cleanup();
}

void Unit3Test::startsWithItsDesignedSettings() {
  TForm3& form = *form_;
  QCOMPARE(form.windowTitle(), QString("Options"));
  // Only a minimum size is checked, so a larger window still passes.
  QVERIFY(form.width() >= 429 && form.height() >= 252);
  QCOMPARE(form.PageControl1()->count(), 4);
  QCOMPARE(form.PageControl1()->tabText(0), QString("Editor"));
  QCOMPARE(form.PageControl1()->tabText(1), QString("SNA"));
  QCOMPARE(form.PageControl1()->tabText(2), QString("Emulator"));
  QCOMPARE(form.PageControl1()->tabText(3), QString("Ассемблер"));
  // The SNA page, TabSheet2, is the page the window opens on.
  QCOMPARE(form.PageControl1()->currentWidget(), form.TabSheet2());
  QStringList items;
  for (int i = 0; i < form.ListBox1()->count(); ++i) items << form.ListBox1()->item(i)->text();
  QCOMPARE(items, QStringList({"8", "10", "11", "12", "14", "16", "18", "20"}));
  QVERIFY(form.ListBox1()->selectedItems().isEmpty());
  QCOMPARE(form.Label1()->text(), QString("Размер шрифта"));
  QCOMPARE(form.Button2()->text(), QString("Цвет шрифта"));
  QCOMPARE(form.Button3()->text(), QString("Цвет фона"));
  QCOMPARE(form.GroupBox1()->title(), QString("Save for"));
  QCOMPARE(form.RadioButton1()->text(), QString("48k model"));
  QCOMPARE(form.RadioButton2()->text(), QString("128k model"));
  QCOMPARE(form.Button1()->text(), QString("Ок"));
  QVERIFY(form.RadioButton2()->isChecked());
  QVERIFY(!form.RadioButton1()->isChecked());
  QVERIFY(form.Button1()->isDefault());
  QVERIFY(!form.Is48KModel());
  QCOMPARE(form.Label2()->text(), QString("Эмулятор"));
  QCOMPARE(form.Label3()->text(), QString("Дополнительные аргументы"));
  QCOMPARE(form.Edit1()->placeholderText(), QString("fuse-sdl, fuse-gtk, fuse"));
  // Every listed control must be findable by its object name; the name serves as the failure
  // message.
  for (const char* name :
       {"PageControl1", "TabSheet1", "TabSheet2", "ListBox1", "RadioButton1", "RadioButton2",
        "Button1", "Button2", "Button3", "TabSheet3", "Edit1", "Edit2"}) {
    QVERIFY2(form.findChild<QObject*>(name) != nullptr, name);
  }
}

void Unit3Test::fontSizeIsReported_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("points");
  const int points[] = {8, 10, 11, 12, 14, 16, 18, 20};
  // One row per list entry, paired with its size: row 3 expects 12 pt.
  for (int row = 0; row < 8; ++row) QTest::addRow("%d pt", points[row]) << row << points[row];
}

void Unit3Test::fontSizeIsReported() {
  QFETCH(int, row);
  QFETCH(int, points);
  // The Editor page must be current and the window exposed, or a real click on the list would not
  // reach an item.
  form_->PageControl1()->setCurrentWidget(form_->TabSheet1());
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  ClickItem(form_->ListBox1(), row);
  QVERIFY(!reported_.empty());
  QCOMPARE(reported_.back().fontSize, std::optional<int>(points));
  // Choosing a size reports only the size and leaves both colours unset.
  QVERIFY(!reported_.back().textColour && !reported_.back().backgroundColour);
  // ChosenEditorOptions must agree with the last report.
  QCOMPARE(form_->ChosenEditorOptions().fontSize, std::optional<int>(points));
}

void Unit3Test::keyboardSelectionAlsoReportsSize() {
  form_->PageControl1()->setCurrentWidget(form_->TabSheet1());
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  // Row 3 is "12". Key_Down makes "14" current, and a change made from the keyboard must be
  // reported as well.
  ClickItem(form_->ListBox1(), 3);
  QCOMPARE(reported_.back().fontSize, std::optional<int>(12));
  QTest::keyClick(form_->ListBox1(), Qt::Key_Down);
  QCOMPARE(reported_.back().fontSize, std::optional<int>(14));
}

void Unit3Test::clickWithoutSelectionReportsNothing() {
  // Called directly while no item is selected; it must report nothing.
  form_->ListBox1Click();
  QListWidget* list = form_->ListBox1();
  form_->PageControl1()->setCurrentWidget(form_->TabSheet1());
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  // A point 3 pixels below the last item. The check fails with its message if the viewport has no
  // empty space there.
  const QRect last = list->visualItemRect(list->item(list->count() - 1));
  const QPoint below(last.left() + 2, last.bottom() + 3);
  QVERIFY2(list->viewport()->rect().contains(below), "the list has no empty area to click");
  // A click on empty space selects nothing, so no size is chosen or reported.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
  QVERIFY(list->selectedItems().isEmpty());
  QVERIFY(reported_.empty());
  QVERIFY(!form_->ChosenEditorOptions().fontSize);
}

void Unit3Test::coloursAreReported_data() {
  QTest::addColumn<bool>("background");
  QTest::newRow("Цвет шрифта") << false;
  QTest::newRow("Цвет фона") << true;
}

void Unit3Test::coloursAreReported() {
  QFETCH(bool, background);
  // Base goes with the background button (Button3) and Text with the font colour button (Button2),
  // so one body checks either case.
  const QPalette::ColorRole role = background ? QPalette::Base : QPalette::Text;
  QPushButton* button = background ? form_->Button3() : form_->Button2();
  const auto chosenColour = [background](const EditorOptions& options) {
    return background ? options.backgroundColour : options.textColour;
  };
  const auto otherColour = [background](const EditorOptions& options) {
    return background ? options.textColour : options.backgroundColour;
  };

  // Cancelled: nothing is chosen.
  QTest::mouseClick(button, Qt::LeftButton);
  // colourPresets records the colour each colour dialog started from; the first one comes from the
  // palette passed to the form for this role.
  QCOMPARE(Dialogs().colourPresets, QList<QColor>{kEditorPalette.color(role)});
  QVERIFY(reported_.empty());

  const QColor chosen(12, 200, 99);
  // The queued colour answers the next colour dialog.
  Dialogs().colours << chosen;
  QTest::mouseClick(button, Qt::LeftButton);
  // Exactly one report, and it carries only the chosen colour.
  QCOMPARE(reported_.size(), std::size_t(1));
  QCOMPARE(chosenColour(reported_.back()), std::optional<QColor>(chosen));
  QVERIFY(!otherColour(reported_.back()));
  QVERIFY(!reported_.back().fontSize);

  // The next opening of the dialog starts from the chosen colour.
  QTest::mouseClick(button, Qt::LeftButton);
  // This third dialog has no queued answer, so no new report is added and the count stays at one.
  QCOMPARE(Dialogs().colourPresets.last(), chosen);
  QCOMPARE(reported_.size(), std::size_t(1));
}

void Unit3Test::modelFollowsRadioButtons() {
  TForm3& form = *form_;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  // Is48KModel follows the radio button at once, before Ок is pressed.
  ClickRadio(form.RadioButton1());
  QVERIFY(form.Is48KModel());
  QVERIFY(!form.RadioButton2()->isChecked());
  // Ок hides the window, and the chosen model stays.
  QTest::mouseClick(form.Button1(), Qt::LeftButton);
  QVERIFY(!form.isVisible());
  QVERIFY(form.Is48KModel());
  form.show();
  ClickRadio(form.RadioButton2());
  QVERIFY(!form.Is48KModel());
}

// Closed once with "Ок" and once with the close box: tab, size and model all survive.
void Unit3Test::stateIsKeptBetweenOpenings() {
  TForm3& form = *form_;
  // exec runs its own event loop, so the clicks are posted with a zero-delay timer that fires once
  // the dialog is running; Ок then ends exec with Accepted.
  QTimer::singleShot(0, &form, [&form] {
    ClickRadio(form.RadioButton1());
    form.PageControl1()->setCurrentWidget(form.TabSheet1());
    // Row 4 is "14".
    ClickItem(form.ListBox1(), 4);
    QTest::mouseClick(form.Button1(), Qt::LeftButton);
  });
  QCOMPARE(form.exec(), int(QDialog::Accepted));

  // This time the window is shut by close(); only the state that survives is checked, not exec's
  // result.
  QTimer::singleShot(0, &form, [&form] { form.close(); });
  form.exec();

  QCOMPARE(form.PageControl1()->currentWidget(), form.TabSheet1());
  QCOMPARE(form.ListBox1()->currentRow(), 4);
  QVERIFY(form.ListBox1()->item(4)->isSelected());
  QVERIFY(form.Is48KModel());
  QCOMPARE(form.ChosenEditorOptions().fontSize, std::optional<int>(14));
}

// A new window, as at the next start, chooses again what the last one chose, and says so
// through ChosenEditorOptions alone.
void Unit3Test::choicesAreKeptBetweenRuns() {
  form_->PageControl1()->setCurrentWidget(form_->TabSheet1());
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  // Row 5 is "16".
  ClickItem(form_->ListBox1(), 5);
  // Answers are taken in order: yellow goes to the font colour button, dark blue to the background
  // button clicked after it.
  Dialogs().colours << QColor(Qt::yellow) << QColor(Qt::darkBlue);
  QTest::mouseClick(form_->Button2(), Qt::LeftButton);
  QTest::mouseClick(form_->Button3(), Qt::LeftButton);
  ClickRadio(form_->RadioButton1());

  // The old form is destroyed here, so the kept choices must come back without it.
  MakeForm();
  const EditorOptions kept = form_->ChosenEditorOptions();
  QCOMPARE(kept.fontSize, std::optional<int>(16));
  QCOMPARE(kept.textColour, std::optional<QColor>(Qt::yellow));
  QCOMPARE(kept.backgroundColour, std::optional<QColor>(Qt::darkBlue));
  QCOMPARE(form_->ListBox1()->currentItem()->text(), QString("16"));
  QVERIFY(form_->Is48KModel());
  QVERIFY(reported_.empty());
  // The colour dialogs start from the kept colours.
  QTest::mouseClick(form_->Button3(), Qt::LeftButton);
  QCOMPARE(Dialogs().colourPresets.last(), QColor(Qt::darkBlue));
}

void Unit3Test::emulatorSettingsAreKeptBetweenRuns() {
  // With fresh settings both values start empty; the placeholder is not a value.
  QCOMPARE(form_->Emulator().program, QString());
  QCOMPARE(form_->Emulator().arguments, QString());
  form_->PageControl1()->setCurrentWidget(form_->TabSheet3());
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  // Emulator() reflects the typed text at once, before Ок.
  QTest::keyClicks(form_->Edit1(), "fuse-gtk");
  QTest::keyClicks(form_->Edit2(), "--no-sound");
  QCOMPARE(form_->Emulator().program, QString("fuse-gtk"));
  QCOMPARE(form_->Emulator().arguments, QString("--no-sound"));
  QTest::mouseClick(form_->Button1(), Qt::LeftButton);

  // The next run of the workbench: a new window reads them back.
  MakeForm();
  QCOMPARE(form_->Edit1()->text(), QString("fuse-gtk"));
  QCOMPARE(form_->Edit2()->text(), QString("--no-sound"));
  QCOMPARE(form_->Emulator().program, QString("fuse-gtk"));
  // The INI file behind these settings must lie under the fixture's SettingsFolder().
  QVERIFY(
      QFileInfo(
          QSettings(QSettings::IniFormat, QSettings::UserScope, "ZX-Mirt", "ZX-Mirt").fileName())
          .absolutePath()
          .startsWith(SettingsFolder()));

  // The fields are cleared without pressing Ок, yet the next form reads empty values, so what is
  // typed is kept even without Ок.
  form_->Edit1()->clear();
  form_->Edit2()->clear();
  MakeForm();
  QCOMPARE(form_->Emulator().program, QString());
  QCOMPARE(form_->Emulator().arguments, QString());
}

QTEST_MAIN(Unit3Test)
#include "tst_unit3.moc"
