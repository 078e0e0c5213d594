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

  // Components under their designer names, which are also their objectNames.
  QLabel* Label1() const { return Label1_; }
  QLineEdit* Edit1() const { return Edit1_; }  // the up-down's own edit
  QSpinBox* UpDown1() const { return UpDown1_; }
  QLabel* Label2() const { return Label2_; }
  QLineEdit* Edit2() const { return Edit2_; }
  QSpinBox* UpDown2() const { return UpDown2_; }
  QGroupBox* GroupBox1() const { return GroupBox1_; }
  QRadioButton* RadioButton1() const { return RadioButton1_; }
  QRadioButton* RadioButton2() const { return RadioButton2_; }
  QLabel* Label3() const { return Label3_; }
  QSlider* TrackBar1() const { return TrackBar1_; }
  QPushButton* Button1() const { return Button1_; }
  QPushButton* Button2() const { return Button2_; }
  QPushButton* Button3() const { return Button3_; }
  QFileDialog* OpenDialog1() const { return OpenDialog1_; }
  QFileDialog* SaveDialog1() const { return SaveDialog1_; }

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

  QLabel* Label1_;
  QLineEdit* Edit1_;
  QSpinBox* UpDown1_;
  QLabel* Label2_;
  QLineEdit* Edit2_;
  QSpinBox* UpDown2_;
  QGroupBox* GroupBox1_;
  QRadioButton* RadioButton1_;
  QRadioButton* RadioButton2_;
  QLabel* Label3_;
  QSlider* TrackBar1_;
  QPushButton* Button1_;
  QPushButton* Button2_;
  QPushButton* Button3_;
  QFileDialog* OpenDialog1_;
  QFileDialog* SaveDialog1_;
};
