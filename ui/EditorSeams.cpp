#include "EditorSeams.h"

#include <QPlainTextEdit>
#include <QTextBlock>

#include "Cp1251.h"

int EditorLineCount(const QPlainTextEdit& editor) {
  const QTextDocument& document = *editor.document();
  const int blocks = document.blockCount();
  return document.lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

namespace {

// Appends the line as Windows-1251. Plain ASCII, nearly every line of a source, is copied as it
// stands; a line with anything else goes through the codec, which alone decides what
// Windows-1251 cannot hold. Three conversions a line had been a third of a large compile.
void AppendCp1251(std::string& text, const QString& line) {
  const std::size_t start = text.size();
  for (const QChar c : line) {
    if (c.unicode() >= 0x80) {
      text.resize(start);
      text += Cp1251FromUtf8(line.toStdString());
      return;
    }
    text += static_cast<char>(c.unicode());
  }
}

}  // namespace

std::string EditorSourceText(const QPlainTextEdit& editor) {
  std::string text;
  text.reserve(static_cast<std::size_t>(editor.document()->characterCount()));
  // A block holds no line end of its own, so each line gets one and SourceLines finds them
  // again; an empty last block is not a line.
  const int count = EditorLineCount(editor);
  QTextBlock block = editor.document()->firstBlock();
  for (int i = 0; i < count; ++i, block = block.next()) {
    AppendCp1251(text, block.text());
    text += '\n';
  }
  return text;
}

void MemoLog::Clear() { memo_.clear(); }

void MemoLog::Append(std::string_view line) {
  memo_.appendPlainText(QString::fromStdString(Utf8FromCp1251(line)));
}
