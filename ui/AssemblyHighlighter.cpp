#include "AssemblyHighlighter.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <utility>

#include "Cp1251.h"
#include "DialectSourceClasses.h"
#include "ReadableColours.h"

namespace {

// The colours as drawn on a white page; on another background each keeps its hue and moves its
// lightness until it reads. Labels have none of their own: like the names in operands and the
// punctuation, they are drawn in the editor's font colour, the one the options window sets.
constexpr std::pair<SourceClass, QRgb> PageColours[] = {
    {SourceClass::Mnemonic, 0x0033B3}, {SourceClass::Directive, 0x871094},
    {SourceClass::Register, 0x00737A}, {SourceClass::Number, 0xAD1457},
    {SourceClass::String, 0x067D17},   {SourceClass::Comment, 0x6E6E6E},
    {SourceClass::Rejected, 0xD00000},
};

}  // namespace

AssemblyHighlighter::AssemblyHighlighter(QPlainTextEdit& editor)
    : QSyntaxHighlighter(static_cast<QObject*>(&editor)), editor_(editor) {
  ChooseColours();
  editor_.installEventFilter(this);
  SetEnabled(true);
}

// Taking the colours away is no edit either. When the editor itself goes, its document has gone
// before its children, and nothing is left to take away.
AssemblyHighlighter::~AssemblyHighlighter() { SetEnabled(false); }

void AssemblyHighlighter::SetEnabled(bool enabled) {
  if (enabled == IsEnabled()) return;
  // Colouring is no edit: the editor's listeners (the modified flag and the like) must not
  // hear of it as a change of its text.
  const QSignalBlocker quiet(&editor_);
  if (enabled) {
    setDocument(editor_.document());
    rehighlight();
  } else {
    setDocument(nullptr);
  }
}

void AssemblyHighlighter::SetDialect(Dialect dialect) {
  if (dialect == dialect_) return;
  dialect_ = dialect;
  if (IsEnabled()) {
    const QSignalBlocker quiet(&editor_);
    rehighlight();
  }
}

void AssemblyHighlighter::ChooseColours() {
  const QColor background = editor_.palette().color(QPalette::Base);
  formats_[static_cast<std::size_t>(SourceClass::Label)].setForeground(
      editor_.palette().color(QPalette::Text));
  for (const auto& [kind, rgb] : PageColours) {
    QTextCharFormat& format = formats_[static_cast<std::size_t>(kind)];
    format.setForeground(ReadableOn(QColor::fromRgb(rgb), background));
  }
  QTextCharFormat& rejected = formats_[static_cast<std::size_t>(SourceClass::Rejected)];
  rejected.setUnderlineStyle(QTextCharFormat::WaveUnderline);
  rejected.setUnderlineColor(rejected.foreground().color());
}

bool AssemblyHighlighter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &editor_ && event->type() == QEvent::PaletteChange) {
    ChooseColours();
    if (IsEnabled()) {
      const QSignalBlocker quiet(&editor_);
      rehighlight();
    }
  }
  return QSyntaxHighlighter::eventFilter(watched, event);
}

void AssemblyHighlighter::highlightBlock(const QString& text) {
  // One byte per character, so the core's positions are the editor's columns (a character
  // outside the BMP takes two).
  line_.resize(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    line_[static_cast<std::size_t>(i)] = Cp1251FromCodePoint(text[i].unicode());
  }
  if (dialect_ == Dialect::Classic) {
    ClassifySourceLine(line_, spans_);
  } else {
    // The block's state: 1 when a sjasmplus block comment runs on past its end.
    bool inBlockComment = previousBlockState() == 1;
    ClassifyDialectLine(dialect_, line_, inBlockComment, spans_);
    setCurrentBlockState(inBlockComment ? 1 : 0);
  }
  for (const SourceSpan& span : spans_) {
    setFormat(static_cast<int>(span.begin), static_cast<int>(span.length), FormatOf(span.kind));
  }
}
