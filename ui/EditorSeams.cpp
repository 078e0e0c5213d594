#include "EditorSeams.h"

#include <QPlainTextEdit>
#include <QTextBlock>

#include "Cp1251.h"

int EditorLineCount(const QPlainTextEdit& editor) {
  const QTextDocument& document = *editor.document();
  const int blocks = document.blockCount();
  return document.lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

MemoSource::MemoSource(const QPlainTextEdit& editor) {
  const int count = EditorLineCount(editor);
  lines_.reserve(static_cast<std::size_t>(count));
  QTextBlock block = editor.document()->firstBlock();
  for (int i = 0; i < count; ++i, block = block.next()) {
    lines_.push_back(Cp1251FromUtf8(block.text().toStdString()));
  }
}

int MemoSource::LineCount() const { return static_cast<int>(lines_.size()); }

std::string MemoSource::Line(int i) const { return lines_[static_cast<std::size_t>(i)]; }

std::string_view MemoSource::LineView(int i, std::string&) const {
  return lines_[static_cast<std::size_t>(i)];
}

void MemoLog::Clear() { memo_.clear(); }

void MemoLog::Append(std::string_view line) {
  memo_.appendPlainText(QString::fromStdString(Utf8FromCp1251(line)));
}
