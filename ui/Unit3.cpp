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

constexpr int kClientWidth = 429;
constexpr int kClientHeight = 252;
constexpr const char* kFontSizes[] = {"8", "10", "11", "12", "14", "16", "18", "20"};
// The dialect list's rows, in this order.
constexpr Dialect kDialects[] = {Dialect::Classic, Dialect::Pasmo, Dialect::Sjasmplus};

}  // namespace

TForm3::TForm3(DialogSeam& dialogs, QWidget& editor, QWidget& gutter, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), editor_(editor), gutter_(gutter) {
  setObjectName("Form3");
  setWindowTitle(UiTextOf(UiText::OptionsTitle));

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");

  TabSheet1 = new QWidget;
  TabSheet1->setObjectName("TabSheet1");
  Label1 = new QLabel(UiTextOf(UiText::FontSize), TabSheet1);
  Label1->setObjectName("Label1");
  ListBox1 = new QListWidget(TabSheet1);
  ListBox1->setObjectName("ListBox1");
  for (const char* size : kFontSizes) ListBox1->addItem(QString::fromLatin1(size));
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox1->setCurrentRow(-1);
  Label1->setBuddy(ListBox1);
  Button2 = new QPushButton(UiTextOf(UiText::FontColour), TabSheet1);
  Button2->setObjectName("Button2");
  Button3 = new QPushButton(UiTextOf(UiText::BackgroundColour), TabSheet1);
  Button3->setObjectName("Button3");
  auto* sizeColumn = new QVBoxLayout;
  sizeColumn->addWidget(Label1);
  sizeColumn->addWidget(ListBox1);
  auto* colourColumn = new QVBoxLayout;
  colourColumn->addWidget(Button2);
  colourColumn->addWidget(Button3);
  colourColumn->addStretch();
  auto* editorPage = new QHBoxLayout(TabSheet1);
  editorPage->addLayout(sizeColumn);
  editorPage->addLayout(colourColumn);
  PageControl1->addTab(TabSheet1, UiTextOf(UiText::EditorTab));

  TabSheet2 = new QWidget;
  TabSheet2->setObjectName("TabSheet2");
  GroupBox1 = new QGroupBox(UiTextOf(UiText::SaveFor), TabSheet2);
  GroupBox1->setObjectName("GroupBox1");
  RadioButton1 = new QRadioButton(UiTextOf(UiText::Model48K), GroupBox1);
  RadioButton1->setObjectName("RadioButton1");
  RadioButton2 = new QRadioButton(UiTextOf(UiText::Model128K), GroupBox1);
  RadioButton2->setObjectName("RadioButton2");
  RadioButton2->setChecked(true);
  auto* models = new QVBoxLayout(GroupBox1);
  models->addWidget(RadioButton1);
  models->addWidget(RadioButton2);
  auto* snaPage = new QVBoxLayout(TabSheet2);
  snaPage->addWidget(GroupBox1);
  snaPage->addStretch();
  PageControl1->addTab(TabSheet2, UiTextOf(UiText::SnaTab));
  PageControl1->setCurrentWidget(TabSheet2);

  TabSheet3 = new QWidget;
  TabSheet3->setObjectName("TabSheet3");
  Label2 = new QLabel(UiTextOf(UiText::EmulatorProgram), TabSheet3);
  Label2->setObjectName("Label2");
  Edit1 = new QLineEdit(TabSheet3);
  Edit1->setObjectName("Edit1");
  Edit1->setPlaceholderText(EmulatorRun::DefaultEmulators.join(", "));
  Label2->setBuddy(Edit1);
  Label3 = new QLabel(UiTextOf(UiText::EmulatorArguments), TabSheet3);
  Label3->setObjectName("Label3");
  Edit2 = new QLineEdit(TabSheet3);
  Edit2->setObjectName("Edit2");
  Label3->setBuddy(Edit2);
  const EmulatorSettings emulator = LoadEmulatorSettings();
  Edit1->setText(emulator.program);
  Edit2->setText(emulator.arguments);
  auto* emulatorPage = new QFormLayout(TabSheet3);
  emulatorPage->addRow(Label2, Edit1);
  emulatorPage->addRow(Label3, Edit2);
  PageControl1->addTab(TabSheet3, UiTextOf(UiText::EmulatorTab));
  CreateAssemblerTab();

  Button1 = new QPushButton(UiTextOf(UiText::Ok), this);
  Button1->setObjectName("Button1");
  // Enter closes the window rather than opening a colour dialog.
  Button1->setDefault(true);
  Button2->setAutoDefault(false);
  Button3->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1);
  layout->addLayout(buttons);
  adjustSize();
  setFixedSize(qMax(kClientWidth, width()), qMax(kClientHeight, height()));

  connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TForm3::ListBox1Click);
  connect(ListBox1, &QListWidget::itemClicked, this, &TForm3::ListBox1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TForm3::Button3Click);
  connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
  connect(Edit1, &QLineEdit::textChanged, this, &TForm3::EmulatorEdited);
  connect(Edit2, &QLineEdit::textChanged, this, &TForm3::EmulatorEdited);
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm3::AssemblerEdited);
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm3::DialectChanged);
  connect(Edit3, &QLineEdit::textChanged, this, &TForm3::AssemblerEdited);
  connect(Edit4, &QLineEdit::textChanged, this, &TForm3::AssemblerEdited);
  connect(CheckBox1, &QCheckBox::toggled, this, &TForm3::AssemblerEdited);
  ApplyKeptOptions();
  // Connected after the kept model is set, so that setting it does not write it back.
  connect(RadioButton1, &QRadioButton::toggled, this, &TForm3::ModelChosen);
}

void TForm3::CreateAssemblerTab() {
  TabSheet4 = new QWidget;
  TabSheet4->setObjectName("TabSheet4");
  Label4 = new QLabel(UiTextOf(UiText::DialectLabel), TabSheet4);
  Label4->setObjectName("Label4");
  ComboBox1 = new QComboBox(TabSheet4);
  ComboBox1->setObjectName("ComboBox1");
  for (const Dialect dialect : kDialects) {
    const std::string_view name = DialectName(dialect);
    ComboBox1->addItem(dialect == Dialect::Classic
                           ? UiTextOf(UiText::ClassicDialect)
                           : QString::fromUtf8(name.data(), qsizetype(name.size())));
  }
  Label4->setBuddy(ComboBox1);
  Label5 = new QLabel(UiTextOf(UiText::IncludeFolders), TabSheet4);
  Label5->setObjectName("Label5");
  Edit3 = new QLineEdit(TabSheet4);
  Edit3->setObjectName("Edit3");
  Label5->setBuddy(Edit3);
  Label6 = new QLabel(UiTextOf(UiText::Defines), TabSheet4);
  Label6->setObjectName("Label6");
  Edit4 = new QLineEdit(TabSheet4);
  Edit4->setObjectName("Edit4");
  Label6->setBuddy(Edit4);
  CheckBox1 = new QCheckBox(UiTextOf(UiText::AutoLocals), TabSheet4);
  CheckBox1->setObjectName("CheckBox1");
  const AssemblerSettings kept = LoadAssemblerSettings();
  for (std::size_t row = 0; row < std::size(kDialects); ++row) {
    if (kDialects[row] == kept.dialect) ComboBox1->setCurrentIndex(static_cast<int>(row));
  }
  Edit3->setText(kept.includeFolders);
  Edit4->setText(kept.defines);
  CheckBox1->setChecked(kept.autoLocals);
  auto* assemblerPage = new QFormLayout(TabSheet4);
  assemblerPage->addRow(Label4, ComboBox1);
  assemblerPage->addRow(Label5, Edit3);
  assemblerPage->addRow(Label6, Edit4);
  assemblerPage->addRow(CheckBox1);
  PageControl1->addTab(TabSheet4, UiTextOf(UiText::AssemblerTab));
}

AssemblerSettings TForm3::Assembler() const {
  const int row = ComboBox1->currentIndex();
  return {row >= 0 ? kDialects[row] : Dialect::Classic, Edit3->text(), Edit4->text(),
          CheckBox1->isChecked()};
}

void TForm3::AssemblerEdited() { SaveAssemblerSettings(Assembler()); }

void TForm3::ApplyKeptOptions() {
  kept_ = LoadEditorOptions();
  if (kept_.fontSize) {
    const QList<QListWidgetItem*> items =
        ListBox1->findItems(QString::number(*kept_.fontSize), Qt::MatchExactly);
    if (!items.isEmpty()) {
      // Selected without the signal, which would save the size again.
      const QSignalBlocker quiet(ListBox1);
      ListBox1->setCurrentItem(items.first());
      ApplyFontSize(*kept_.fontSize);
    } else {
      kept_.fontSize.reset();
    }
  }
  if (kept_.textColour) ApplyEditorColour(QPalette::Text, *kept_.textColour);
  if (kept_.backgroundColour) ApplyEditorColour(QPalette::Base, *kept_.backgroundColour);
  (kept_.model48K ? RadioButton1 : RadioButton2)->setChecked(true);
}

bool TForm3::Is48KModel() const { return RadioButton1->isChecked(); }

EmulatorSettings TForm3::Emulator() const { return {Edit1->text(), Edit2->text()}; }

void TForm3::EmulatorEdited() { SaveEmulatorSettings(Emulator()); }

void TForm3::ListBox1Click() {
  const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
  if (selected.isEmpty()) return;
  const int points = selected.first()->text().toInt();
  ApplyFontSize(points);
  kept_.fontSize = points;
  SaveEditorOptions(kept_);
  emit EditorFontChanged();
}

void TForm3::ApplyFontSize(int points) {
  for (QWidget* widget : {&editor_, &gutter_}) {
    QFont font = widget->font();
    font.setPointSize(points);
    widget->setFont(font);
  }
}

void TForm3::ModelChosen() {
  kept_.model48K = Is48KModel();
  SaveEditorOptions(kept_);
}

// Text editors paint their text in the Text role on the Base role.
void TForm3::Button2Click() { AskEditorColour(QPalette::Text); }

void TForm3::Button3Click() { AskEditorColour(QPalette::Base); }

void TForm3::AskEditorColour(QPalette::ColorRole role) {
  const std::optional<QColor> colour = dialogs_.AskColour(this, editor_.palette().color(role));
  if (!colour) return;
  ApplyEditorColour(role, *colour);
  (role == QPalette::Text ? kept_.textColour : kept_.backgroundColour) = *colour;
  SaveEditorOptions(kept_);
}

void TForm3::ApplyEditorColour(QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = editor_.palette();
  palette.setColor(QPalette::All, role, colour);
  editor_.setPalette(palette);
}

void TForm3::Button1Click() { accept(); }
