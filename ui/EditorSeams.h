#pragma once
// The editor and the log as the assembler sees them: Windows-1251 lines in, Windows-1251 lines out.

#include <string>
#include <string_view>

#include "SourceSeams.h"

class QPlainTextEdit;

// The number of entries in the editor's line list: every line, except a last one that is empty.
int EditorLineCount(const QPlainTextEdit& editor);

// The editor's lines as the Windows-1251 text of a SourceLines, taken when the compile starts.
std::string EditorSourceText(const QPlainTextEdit& editor);

class MemoLog : public MessageLog {
 public:
  explicit MemoLog(QPlainTextEdit& memo) : memo_(memo) {}
  void Clear() override;
  void Append(std::string_view line) override;

 private:
  QPlainTextEdit& memo_;
};
