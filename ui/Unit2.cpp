/*
 * Runs the sprite converter window, which turns a picture into lines of DEFB text. A picture
 * opened with Button1 is kept as ARGB32. Any change of size or threshold, and each show or
 * activation of the window, rebuilds the preview: ScalePicture sizes the picture to the sprite's
 * cells times kCellPixels, ThresholdSprite turns it black and white, and paintEvent draws the
 * result at previewOffset. Save and Add both build the sprite with BuildSprite from the same
 * picture and settings, in row or cell order. Add inserts the lines into the editor as one undo
 * step, and Save writes a DEFB file. All errors are shown through the dialog seam.
 */
#include "Unit2.h"

#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

#include "DialogSeam.h"
#include "FileChooser.h"
#include "OutputImages.h"
#include "SourceFile.h"
#include "SpriteConversion.h"
#include "UiTexts.h"

namespace {

// Smallest client size; setFixedSize uses whichever is larger, this or the size the layout asks
// for.
constexpr int kClientWidth = 257;
constexpr int kClientHeight = 191;

// Points at the picture's own pixels and copies nothing, so the view is only good while that
// QImage lives. The row stride is bytesPerLine / 4 because the stored picture is 32-bit ARGB. A
// null picture gives the default view, which happens for the preview drawn before any picture is
// opened.
PixelView ViewOf(const QImage& picture) {
  if (picture.isNull()) return {};
  return {reinterpret_cast<const std::uint32_t*>(picture.constBits()), picture.width(),
          picture.height(), picture.bytesPerLine() / 4};
}

// Starts at 4, the same as the default spriteWidth_ and spriteHeight_, so the spin box and the
// field agree before any change. The spin box's inner line edit is handed back through `edit`
// under its designer name.
QSpinBox* MakeUpDown(QWidget* parent, const char* name, const char* editName, QLineEdit*& edit) {
  auto* upDown = new QSpinBox(parent);
  upDown->setObjectName(name);
  upDown->setRange(kMinSpriteCells, kMaxSpriteCells);
  upDown->setValue(4);
  upDown->setWrapping(false);
  edit = upDown->findChild<QLineEdit*>();
  edit->setObjectName(editName);
  return upDown;
}

// The BMP filter, then one for every other picture format Qt's image plugins read
// (pixel-art tools mostly export PNG), then every file.
QString PictureOpenFilters() {
  // Entries alternate between description and pattern, all joined with '|'. Types with no suffix,
  // and any type that lists bmp, are skipped because the first filter already covers BMP. For
  // example, a type whose only suffix is png adds "png|*.png", using its preferred suffix as the
  // description.
  QStringList pairs{UiTextOf(UiText::PictureFilter)};
  const QMimeDatabase types;
  for (const QByteArray& name : QImageReader::supportedMimeTypes()) {
    const QMimeType type = types.mimeTypeForName(QString::fromLatin1(name));
    if (type.suffixes().isEmpty() || type.suffixes().contains(QStringLiteral("bmp"))) continue;
    QStringList patterns;
    for (const QString& suffix : type.suffixes()) patterns << QStringLiteral("*.") + suffix;
    pairs << type.preferredSuffix() + QLatin1Char('|') + patterns.join(QLatin1Char(';'));
  }
  pairs << UiTextOf(UiText::AllFilesFilter);
  return pairs.join(QLatin1Char('|'));
}

QStringList ToQStringList(const std::vector<std::string>& lines) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(lines.size()));
  // fromStdString reads each line as UTF-8.
  for (const std::string& line : lines) list << QString::fromStdString(line);
  return list;
}

}  // namespace

void InsertLinesBeforeCaretLine(QPlainTextEdit& editor, const QStringList& lines) {
  QTextCursor cursor = editor.textCursor();
  cursor.clearSelection();
  // Moving to the start of the caret's block makes each insertText plus insertBlock pair push the
  // current line down. With an empty list the caret still ends up at the start of its line.
  cursor.movePosition(QTextCursor::StartOfBlock);
  // One edit block, so a single undo takes the whole sprite out again.
  cursor.beginEditBlock();
  for (const QString& line : lines) {
    cursor.insertText(line);
    cursor.insertBlock();
  }
  cursor.endEditBlock();
  // Puts the caret back at the start of the original line, now just below the inserted lines.
  editor.setTextCursor(cursor);
}

TForm2::TForm2(DialogSeam& dialogs, QPlainTextEdit& editor, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), editor_(editor) {
  setObjectName("Form2");
  setWindowTitle(UiTextOf(UiText::SpritesTitle));
  // Registers the icons resource so that the ":/icons/sprite.svg" path below can be found.
  Q_INIT_RESOURCE(icons);
  setWindowIcon(QIcon(QStringLiteral(":/icons/sprite.svg")));

  Label1_ = new QLabel(UiTextOf(UiText::SpriteWidth), this);
  Label1_->setObjectName("Label1");
  UpDown1_ = MakeUpDown(this, "UpDown1", "Edit1", Edit1_);
  Label1_->setBuddy(UpDown1_);
  Label2_ = new QLabel(UiTextOf(UiText::SpriteHeight), this);
  Label2_->setObjectName("Label2");
  UpDown2_ = MakeUpDown(this, "UpDown2", "Edit2", Edit2_);
  Label2_->setBuddy(UpDown2_);

  GroupBox1_ = new QGroupBox(UiTextOf(UiText::SpriteOrder), this);
  GroupBox1_->setObjectName("GroupBox1");
  RadioButton1_ = new QRadioButton(UiTextOf(UiText::ByRows), GroupBox1_);
  RadioButton1_->setObjectName("RadioButton1");
  // Row order is the default. The buttons test only RadioButton1, so when it is off, cell order is
  // used.
  RadioButton1_->setChecked(true);
  RadioButton2_ = new QRadioButton(UiTextOf(UiText::ByCells), GroupBox1_);
  RadioButton2_->setObjectName("RadioButton2");
  auto* orderLayout = new QVBoxLayout(GroupBox1_);
  orderLayout->addWidget(RadioButton1_);
  orderLayout->addWidget(RadioButton2_);

  Label3_ = new QLabel(UiTextOf(UiText::WhiteThreshold), this);
  Label3_->setObjectName("Label3");
  TrackBar1_ = new QSlider(Qt::Horizontal, this);
  TrackBar1_->setObjectName("TrackBar1");
  TrackBar1_->setRange(0, kMaxWhiteThreshold);
  // The slider starts at whiteThreshold_ (128), so it agrees with the field before it is moved.
  TrackBar1_->setValue(whiteThreshold_);
  TrackBar1_->setSingleStep(1);
  TrackBar1_->setTickPosition(QSlider::NoTicks);
  Label3_->setBuddy(TrackBar1_);

  Button1_ = new QPushButton(UiTextOf(UiText::OpenPicture), this);
  Button1_->setObjectName("Button1");
  Button2_ = new QPushButton(UiTextOf(UiText::SaveLines), this);
  Button2_->setObjectName("Button2");
  Button3_ = new QPushButton(UiTextOf(UiText::AddLines), this);
  Button3_->setObjectName("Button3");
  // Enter in an edit must not press a button behind the user's back.
  for (QPushButton* button : {Button1_, Button2_, Button3_}) button->setAutoDefault(false);

  OpenDialog1_ =
      CreateFileDialog(this, "OpenDialog1", PictureOpenFilters(), QString(), FileDialogMode::Open);
  SaveDialog1_ = CreateFileDialog(this, "SaveDialog1", UiTextOf(UiText::TextFileFilter),
                                  QStringLiteral("txt"), FileDialogMode::Save);

  // The preview owns the top-left corner; the spacer keeps the layout clear of it.
  auto* sizes = new QFormLayout;
  sizes->addRow(Label1_, UpDown1_);
  sizes->addRow(Label2_, UpDown2_);
  auto* settings = new QVBoxLayout;
  settings->addLayout(sizes);
  settings->addWidget(GroupBox1_);
  auto* top = new QHBoxLayout;
  // Reserves the largest possible preview, kMaxSpriteCells * kCellPixels on each side. The margins
  // equal previewOffset, so the reserved space lies exactly where paintEvent draws preview_.
  top->addSpacerItem(new QSpacerItem(kMaxSpriteCells * kCellPixels, kMaxSpriteCells * kCellPixels,
                                     QSizePolicy::Fixed, QSizePolicy::Fixed));
  top->addLayout(settings);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button1_);
  buttons->addWidget(Button2_);
  buttons->addWidget(Button3_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(previewOffset, previewOffset, previewOffset, previewOffset);
  layout->addLayout(top);
  layout->addWidget(Label3_);
  layout->addWidget(TrackBar1_);
  layout->addStretch();
  layout->addLayout(buttons);
  adjustSize();
  setFixedSize(qMax(kClientWidth, width()), qMax(kClientHeight, height()));

  connect(Button1_, &QPushButton::clicked, this, &TForm2::Button1Click);
  connect(Button2_, &QPushButton::clicked, this, &TForm2::Button2Click);
  connect(Button3_, &QPushButton::clicked, this, &TForm2::Button3Click);
  connect(TrackBar1_, &QSlider::valueChanged, this, &TForm2::TrackBar1Change);
  connect(UpDown1_, &QSpinBox::valueChanged, this, &TForm2::UpDown1ChangingEx);
  connect(UpDown2_, &QSpinBox::valueChanged, this, &TForm2::UpDown2ChangingEx);

  // The first preview has no picture, so ScalePicture gets an empty view.
  DrawSpritePreview();
}

bool TForm2::event(QEvent* event) {
  // The base class handles the event first. Show and WindowActivate then both lead to a redraw
  // through FormActivate.
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) FormActivate();
  return handled;
}

void TForm2::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  // Painted after the dialog itself, so the preview lies on top of the reserved spacer.
  painter.drawImage(previewOffset, previewOffset, preview_);
}

void TForm2::FormActivate() {
  // update() covers the whole window, because DrawSpritePreview only invalidates the new preview's
  // rectangle.
  update();
  DrawSpritePreview();
}

void TForm2::DrawSpritePreview() {
  const int width = spriteWidth_ * kCellPixels;
  const int height = spriteHeight_ * kCellPixels;
  // Image1, the scratch picture: the picture scaled to the sprite's size, before the threshold.
  const std::vector<std::uint32_t> Image1 = ScalePicture(ViewOf(spritePicture_), width, height);
  const SpriteBitmap sprite = ThresholdSprite(Image1, width, height, whiteThreshold_);
  // Rebuilt at each call, so its size always follows the current width and height in cells.
  preview_ = QImage(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      preview_.setPixel(x, y, sprite.IsWhite(x, y) ? 0xFFFFFFFFu : 0xFF000000u);
    }
  }
  // Only the new rectangle is repainted here. A preview that shrank leaves old pixels behind
  // unless the caller repaints the whole window, as the size handlers do.
  update(previewOffset, previewOffset, width, height);
}

void TForm2::Button1Click() {
  const QString fileName = ChooseFile(dialogs_, *OpenDialog1_);
  // An empty name means the dialog was cancelled. On any failure below, the previous picture and
  // preview are kept.
  if (fileName.isEmpty()) return;
  if (!QFileInfo::exists(fileName)) {
    dialogs_.ShowError(this, UiTextOf(UiText::ErrorTitle), UiTextOf(UiText::FileDoesNotExist));
    return;
  }
  // A non-empty reason from SpecialFileReason stops the read and is shown as the read error.
  if (const QString reason = SpecialFileReason(fileName); !reason.isEmpty()) {
    dialogs_.ShowError(this, UiTextOf(UiText::ErrorTitle), FileReadError(fileName, reason));
    return;
  }
  QImageReader reader(fileName);
  const QImage picture = reader.read();
  if (picture.isNull()) {
    dialogs_.ShowError(this, UiTextOf(UiText::ErrorTitle),
                       FileReadError(fileName, reader.errorString()));
    return;
  }
  // Converted to ARGB32 so ViewOf's 4-byte pixel stride holds.
  spritePicture_ = picture.convertToFormat(QImage::Format_ARGB32);
  DrawSpritePreview();
}

void TForm2::TrackBar1Change() {
  whiteThreshold_ = TrackBar1_->value();
  DrawSpritePreview();
}

void TForm2::UpDown1ChangingEx(int newValue) {
  // The value is clamped even though the spin box has the same range, so a direct call with an
  // out-of-range value still leaves the width valid.
  spriteWidth_ = std::clamp(newValue, kMinSpriteCells, kMaxSpriteCells);
  update();
  DrawSpritePreview();
}

void TForm2::UpDown2ChangingEx(int newValue) {
  // update() before the redraw clears any area a taller previous preview covered.
  spriteHeight_ = std::clamp(newValue, kMinSpriteCells, kMaxSpriteCells);
  update();
  DrawSpritePreview();
}

void TForm2::Button2Click() {
  const QString fileName = ChooseFile(dialogs_, *SaveDialog1_);
  if (fileName.isEmpty()) return;
  // An empty name means the save dialog was cancelled and nothing is built.
  const SpriteTarget target = SpriteTarget::File(fileName);
  if (RadioButton1_->isChecked()) {
    WriteSpriteRows(target);
  } else {
    WriteSpriteCells(target);
  }
}

void TForm2::Button3Click() {
  if (RadioButton1_->isChecked()) {
    WriteSpriteRows(SpriteTarget::Editor());
  } else {
    WriteSpriteCells(SpriteTarget::Editor());
  }
}

void TForm2::WriteSpriteRows(const SpriteTarget& target) {
  WriteSpriteLines(SpriteLines(true), target);
}

void TForm2::WriteSpriteCells(const SpriteTarget& target) {
  WriteSpriteLines(SpriteLines(false), target);
}

// Builds the sprite anew from the stored picture at each call, with the current size and
// threshold. `rowOrder` only chooses which formatter turns it into lines.
std::vector<std::string> TForm2::SpriteLines(bool rowOrder) const {
  const SpriteBitmap sprite =
      BuildSprite(ViewOf(spritePicture_), spriteWidth_, spriteHeight_, whiteThreshold_);
  return rowOrder ? SpriteRowLines(sprite) : SpriteCellLines(sprite);
}

void TForm2::WriteSpriteLines(const std::vector<std::string>& lines, const SpriteTarget& target) {
  if (target.kind == SpriteTarget::Kind::Editor) {
    InsertLinesBeforeCaretLine(editor_, ToQStringList(lines));
    return;
  }
  // A file target gets the lines wrapped by DefbFileText. The file name goes through
  // QFile::encodeName. A non-empty reason returned by WriteFileAtomically means the write failed,
  // and it is shown as a write error naming the file.
  const std::string text = DefbFileText(lines);
  const std::string reason =
      WriteFileAtomically(QFile::encodeName(target.fileName).toStdString(),
                          std::vector<std::uint8_t>(text.begin(), text.end()));
  if (!reason.empty()) {
    dialogs_.ShowError(this, UiTextOf(UiText::ErrorTitle),
                       FileWriteError(target.fileName, QString::fromStdString(reason)));
  }
}
