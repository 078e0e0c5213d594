/*
 * Builds the options dialog's four tabs (editor look, snapshot model, emulator, assembler) and
 * keeps every choice in the settings as soon as it is made. Each control is filled from the kept
 * settings before its change signal is connected, so filling it writes nothing back. Font size,
 * colours and model share the `kept_` record: ChooseKeptOptions loads it, each change rewrites it
 * whole through SaveEditorOptions, and size or colour changes also emit EditorOptionsChosen.
 * Is48KModel, Emulator and Assembler read the controls when called, and OK only closes the window.
 */
#include "Unit3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "DialogSeam.h"
#include "UiTexts.h"

namespace {

// Lower bounds for the fixed window size; a larger layout wins.
constexpr int kClientWidth = 429;
constexpr int kClientHeight = 252;
// Rows of the font size list; ChooseKeptOptions drops a kept size that is not among them.
constexpr const char* kFontSizes[] = {"8", "10", "11", "12", "14", "16", "18", "20"};
// The dialect list's rows, in this order.
constexpr Dialect kDialects[] = {Dialect::Classic, Dialect::Pasmo, Dialect::Sjasmplus};

}  // namespace

TForm3::TForm3(DialogSeam& dialogs, const QPalette& editorPalette, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), editorPalette_(editorPalette) {
  setObjectName("Form3");
  setWindowTitle(UiTextOf(UiText::OptionsTitle));

  PageControl1_ = new QTabWidget(this);
  PageControl1_->setObjectName("PageControl1");

  // Editor page: the size list in one column, the two colour buttons in another.
  TabSheet1_ = new QWidget;
  TabSheet1_->setObjectName("TabSheet1");
  Label1_ = new QLabel(UiTextOf(UiText::FontSize), TabSheet1_);
  Label1_->setObjectName("Label1");
  ListBox1_ = new QListWidget(TabSheet1_);
  ListBox1_->setObjectName("ListBox1");
  for (const char* size : kFontSizes) ListBox1_->addItem(QString::fromLatin1(size));
  ListBox1_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Starts with no row selected, so ListBox1Click returns early until a row is chosen or
  // ChooseKeptOptions selects the kept size.
  ListBox1_->setCurrentRow(-1);
  Label1_->setBuddy(ListBox1_);
  Button2_ = new QPushButton(UiTextOf(UiText::FontColour), TabSheet1_);
  Button2_->setObjectName("Button2");
  Button3_ = new QPushButton(UiTextOf(UiText::BackgroundColour), TabSheet1_);
  Button3_->setObjectName("Button3");
  auto* sizeColumn = new QVBoxLayout;
  sizeColumn->addWidget(Label1_);
  sizeColumn->addWidget(ListBox1_);
  auto* colourColumn = new QVBoxLayout;
  colourColumn->addWidget(Button2_);
  colourColumn->addWidget(Button3_);
  colourColumn->addStretch();
  auto* editorPage = new QHBoxLayout(TabSheet1_);
  editorPage->addLayout(sizeColumn);
  editorPage->addLayout(colourColumn);
  PageControl1_->addTab(TabSheet1_, UiTextOf(UiText::EditorTab));

  TabSheet2_ = new QWidget;
  TabSheet2_->setObjectName("TabSheet2");
  GroupBox1_ = new QGroupBox(UiTextOf(UiText::SaveFor), TabSheet2_);
  GroupBox1_->setObjectName("GroupBox1");
  RadioButton1_ = new QRadioButton(UiTextOf(UiText::Model48K), GroupBox1_);
  RadioButton1_->setObjectName("RadioButton1");
  RadioButton2_ = new QRadioButton(UiTextOf(UiText::Model128K), GroupBox1_);
  RadioButton2_->setObjectName("RadioButton2");
  // A default only: ChooseKeptOptions checks the kept model's button later.
  RadioButton2_->setChecked(true);
  auto* models = new QVBoxLayout(GroupBox1_);
  models->addWidget(RadioButton1_);
  models->addWidget(RadioButton2_);
  auto* snaPage = new QVBoxLayout(TabSheet2_);
  snaPage->addWidget(GroupBox1_);
  snaPage->addStretch();
  PageControl1_->addTab(TabSheet2_, UiTextOf(UiText::SnaTab));
  // Adding the later tabs leaves this one current, so the window opens on the snapshot page.
  PageControl1_->setCurrentWidget(TabSheet2_);

  TabSheet3_ = new QWidget;
  TabSheet3_->setObjectName("TabSheet3");
  Label2_ = new QLabel(UiTextOf(UiText::EmulatorProgram), TabSheet3_);
  Label2_->setObjectName("Label2");
  Edit1_ = new QLineEdit(TabSheet3_);
  Edit1_->setObjectName("Edit1");
  // Shown only while the field is empty, e.g. the default emulators joined as "a, b".
  Edit1_->setPlaceholderText(EmulatorRun::DefaultEmulators.join(", "));
  Label2_->setBuddy(Edit1_);
  Label3_ = new QLabel(UiTextOf(UiText::EmulatorArguments), TabSheet3_);
  Label3_->setObjectName("Label3");
  Edit2_ = new QLineEdit(TabSheet3_);
  Edit2_->setObjectName("Edit2");
  Label3_->setBuddy(Edit2_);
  // Loaded before the textChanged connections below, so setting the texts does not save them
  // again.
  const EmulatorSettings emulator = LoadEmulatorSettings();
  Edit1_->setText(emulator.program);
  Edit2_->setText(emulator.arguments);
  auto* emulatorPage = new QFormLayout(TabSheet3_);
  emulatorPage->addRow(Label2_, Edit1_);
  emulatorPage->addRow(Label3_, Edit2_);
  PageControl1_->addTab(TabSheet3_, UiTextOf(UiText::EmulatorTab));
  CreateAssemblerTab();

  Button1_ = new QPushButton(UiTextOf(UiText::Ok), this);
  Button1_->setObjectName("Button1");
  // Enter closes the window rather than opening a colour dialog.
  Button1_->setDefault(true);
  Button2_->setAutoDefault(false);
  Button3_->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1_);
  layout->addLayout(buttons);
  adjustSize();
  // For example, a layout of 400×300 becomes 429×300.
  setFixedSize(qMax(kClientWidth, width()), qMax(kClientHeight, height()));

  connect(ListBox1_, &QListWidget::itemSelectionChanged, this, &TForm3::ListBox1Click);
  // Both signals are needed: picking a new row fires both, but clicking the row already selected
  // fires only itemClicked, which still saves and emits the size.
  connect(ListBox1_, &QListWidget::itemClicked, this, &TForm3::ListBox1Click);
  connect(Button2_, &QPushButton::clicked, this, &TForm3::Button2Click);
  connect(Button3_, &QPushButton::clicked, this, &TForm3::Button3Click);
  connect(Button1_, &QPushButton::clicked, this, &TForm3::Button1Click);
  connect(Edit1_, &QLineEdit::textChanged, this, &TForm3::EmulatorEdited);
  connect(Edit2_, &QLineEdit::textChanged, this, &TForm3::EmulatorEdited);
  // Connected in this order, so the new dialect is saved before DialectChanged reaches its
  // receivers.
  connect(ComboBox1_, &QComboBox::currentIndexChanged, this, &TForm3::AssemblerEdited);
  // A signal-to-signal connection, so DialectChanged is re-emitted for every index change.
  connect(ComboBox1_, &QComboBox::currentIndexChanged, this, &TForm3::DialectChanged);
  connect(Edit3_, &QLineEdit::textChanged, this, &TForm3::AssemblerEdited);
  connect(Edit4_, &QLineEdit::textChanged, this, &TForm3::AssemblerEdited);
  connect(CheckBox1_, &QCheckBox::toggled, this, &TForm3::AssemblerEdited);
  ChooseKeptOptions();
  // Connected after the kept model is set, so that setting it does not write it back.
  connect(RadioButton1_, &QRadioButton::toggled, this, &TForm3::ModelChosen);
}

void TForm3::CreateAssemblerTab() {
  TabSheet4_ = new QWidget;
  TabSheet4_->setObjectName("TabSheet4");
  Label4_ = new QLabel(UiTextOf(UiText::DialectLabel), TabSheet4_);
  Label4_->setObjectName("Label4");
  ComboBox1_ = new QComboBox(TabSheet4_);
  ComboBox1_->setObjectName("ComboBox1");
  for (const Dialect dialect : kDialects) {
    const std::string_view name = DialectName(dialect);
    // The classic dialect shows a translated label; the others show their DialectName.
    ComboBox1_->addItem(dialect == Dialect::Classic
                            ? UiTextOf(UiText::ClassicDialect)
                            : QString::fromUtf8(name.data(), qsizetype(name.size())));
  }
  Label4_->setBuddy(ComboBox1_);
  Label5_ = new QLabel(UiTextOf(UiText::IncludeFolders), TabSheet4_);
  Label5_->setObjectName("Label5");
  Edit3_ = new QLineEdit(TabSheet4_);
  Edit3_->setObjectName("Edit3");
  Label5_->setBuddy(Edit3_);
  Label6_ = new QLabel(UiTextOf(UiText::Defines), TabSheet4_);
  Label6_->setObjectName("Label6");
  Edit4_ = new QLineEdit(TabSheet4_);
  Edit4_->setObjectName("Edit4");
  Label6_->setBuddy(Edit4_);
  CheckBox1_ = new QCheckBox(UiTextOf(UiText::AutoLocals), TabSheet4_);
  CheckBox1_->setObjectName("CheckBox1");
  const AssemblerSettings kept = LoadAssemblerSettings();
  // No match leaves the first row, Classic, which the combo selected when it got its first item.
  for (std::size_t row = 0; row < std::size(kDialects); ++row) {
    if (kDialects[row] == kept.dialect) ComboBox1_->setCurrentIndex(static_cast<int>(row));
  }
  Edit3_->setText(kept.includeFolders);
  Edit4_->setText(kept.defines);
  CheckBox1_->setChecked(kept.autoLocals);
  auto* assemblerPage = new QFormLayout(TabSheet4_);
  assemblerPage->addRow(Label4_, ComboBox1_);
  assemblerPage->addRow(Label5_, Edit3_);
  assemblerPage->addRow(Label6_, Edit4_);
  assemblerPage->addRow(CheckBox1_);
  PageControl1_->addTab(TabSheet4_, UiTextOf(UiText::AssemblerTab));
}

AssemblerSettings TForm3::Assembler() const {
  const int row = ComboBox1_->currentIndex();
  // The combo's rows follow kDialects in order, so a row indexes it directly; -1 (no row) falls
  // back to Classic.
  return {row >= 0 ? kDialects[row] : Dialect::Classic, Edit3_->text(), Edit4_->text(),
          CheckBox1_->isChecked()};
}

// Runs on every keystroke and toggle, each time writing all four assembler values.
void TForm3::AssemblerEdited() { SaveAssemblerSettings(Assembler()); }

void TForm3::ChooseKeptOptions() {
  kept_ = LoadEditorOptions();
  // A kept size not found in the list, such as 13, is dropped, so ChosenEditorOptions reports no
  // size.
  if (kept_.fontSize) {
    const QList<QListWidgetItem*> items =
        ListBox1_->findItems(QString::number(*kept_.fontSize), Qt::MatchExactly);
    if (!items.isEmpty()) {
      // Selected without the signal, which would save the size again.
      const QSignalBlocker quiet(ListBox1_);
      ListBox1_->setCurrentItem(items.first());
    } else {
      kept_.fontSize.reset();
    }
  }
  (kept_.model48K ? RadioButton1_ : RadioButton2_)->setChecked(true);
}

bool TForm3::Is48KModel() const { return RadioButton1_->isChecked(); }

EmulatorSettings TForm3::Emulator() const { return {Edit1_->text(), Edit2_->text()}; }

void TForm3::EmulatorEdited() { SaveEmulatorSettings(Emulator()); }

void TForm3::ListBox1Click() {
  const QList<QListWidgetItem*> selected = ListBox1_->selectedItems();
  if (selected.isEmpty()) return;
  // The row text is a number from kFontSizes, e.g. "12" gives 12.
  kept_.fontSize = selected.first()->text().toInt();
  SaveEditorOptions(kept_);
  emit EditorOptionsChosen(kept_);
}

void TForm3::ModelChosen() {
  kept_.model48K = Is48KModel();
  SaveEditorOptions(kept_);
}

// Text editors paint their text in the Text role on the Base role.
void TForm3::Button2Click() { AskEditorColour(QPalette::Text); }

void TForm3::Button3Click() { AskEditorColour(QPalette::Base); }

void TForm3::AskEditorColour(QPalette::ColorRole role) {
  // A reference into `kept_`, so writing it below updates the text or the background colour,
  // matching `role`.
  std::optional<QColor>& kept = role == QPalette::Text ? kept_.textColour : kept_.backgroundColour;
  const std::optional<QColor> colour =
      dialogs_.AskColour(this, kept.value_or(editorPalette_.color(role)));
  // Cancelling the dialog keeps, saves and emits nothing.
  if (!colour) return;
  kept = *colour;
  SaveEditorOptions(kept_);
  emit EditorOptionsChosen(kept_);
}

// Nothing is saved here: each choice was saved when it was made.
void TForm3::Button1Click() { accept(); }
