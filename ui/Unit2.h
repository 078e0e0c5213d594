#pragma once
// The sprite converter: a picture becomes DEFB lines, saved to a file or put into the editor.

#include <QDialog>
#include <QImage>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class DialogSeam;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;

// Where the DEFB lines go: the editor, or the file named here.
struct SpriteTarget {
  enum class Kind { Editor, File };
  Kind kind = Kind::Editor;
  QString fileName;

  static SpriteTarget Editor() { return {}; }
  static SpriteTarget File(const QString& fileName) { return {Kind::File, fileName}; }
};

// Each line becomes a whole new line before the caret's line, in order; the caret then stands
// at the start of its own line again, just below them. A selection is dropped, not deleted.
void InsertLinesBeforeCaretLine(QPlainTextEdit& editor, const QStringList& lines);

class TForm2 : public QDialog {
  Q_OBJECT

 public:
  // `editor` receives "Добавить"; it must outlive this window.
  TForm2(DialogSeam& dialogs, QPlainTextEdit& editor, QWidget* parent = nullptr);

  void DrawSpritePreview();
  void WriteSpriteRows(const SpriteTarget& target);
  void WriteSpriteCells(const SpriteTarget& target);

  // The last picture opened (ARGB32), null until one is.
  const QImage& spritePicture() const { return spritePicture_; }
  int whiteThreshold() const { return whiteThreshold_; }
  int spriteWidth() const { return spriteWidth_; }
  int spriteHeight() const { return spriteHeight_; }
  // What the preview area shows: the black-and-white sprite at 1:1.
  const QImage& spritePreview() const { return preview_; }

  static constexpr int previewOffset = 10;

  // Components, under their designer names (also their objectNames).
  QLabel* Label1;
  QLineEdit* Edit1;  // the up-down's own edit
  QSpinBox* UpDown1;
  QLabel* Label2;
  QLineEdit* Edit2;
  QSpinBox* UpDown2;
  QGroupBox* GroupBox1;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QLabel* Label3;
  QSlider* TrackBar1;
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button3;
  QFileDialog* OpenDialog1;
  QFileDialog* SaveDialog1;

 public slots:
  void FormActivate();
  void Button1Click();
  void TrackBar1Change();
  void UpDown1ChangingEx(int newValue);
  void UpDown2ChangingEx(int newValue);
  void Button2Click();
  void Button3Click();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<std::string> SpriteLines(bool rowOrder) const;
  void WriteSpriteLines(const std::vector<std::string>& lines, const SpriteTarget& target);

  DialogSeam& dialogs_;
  QPlainTextEdit& editor_;
  QImage spritePicture_;
  QImage preview_;
  int whiteThreshold_ = 128;
  int spriteWidth_ = 4;
  int spriteHeight_ = 4;
};
