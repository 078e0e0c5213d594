#pragma once
// The editor and the log as the assembler sees them: Windows-1251 lines in, Windows-1251 lines out.

#include <string>
#include <vector>

#include "SourceSeams.h"

class QPlainTextEdit;

// The number of entries in the editor's line list: every line, except a last one that is empty.
int EditorLineCount(const QPlainTextEdit& editor);

// A copy of the editor's lines taken when the compile starts, kept as one text.
class MemoSource : public SourceText {
 public:
  explicit MemoSource(const QPlainTextEdit& editor);
  int LineCount() const override;
  std::string Line(int i) const override;
  std::string_view LineView(int i, std::string& scratch) const override;

 private:
  std::string text_;
  // Where each line starts in text_, then its end.
  std::vector<std::size_t> starts_;
};

class MemoLog : public MessageLog {
 public:
  explicit MemoLog(QPlainTextEdit& memo) : memo_(memo) {}
  void Clear() override;
  void Append(std::string_view line) override;

 private:
  QPlainTextEdit& memo_;
};
