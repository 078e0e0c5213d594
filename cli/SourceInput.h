#pragma once
// Reading a source file and turning it into the editor's lines of Windows-1251 text.

#include <string>
#include <string_view>
#include <vector>

#include "CliOptions.h"
#include "LargePages.h"
#include "SourceSeams.h"

// Reads the whole file, or standard input for "-". Empty on success, otherwise the reason.
std::string ReadSourceBytes(const std::string& path, std::string& bytes);

// The source as Windows-1251 text.
std::string DecodeSource(std::string_view bytes, SourceEncoding encoding);
// The same, turning `text` itself into the result: a source that needs no conversion is
// neither copied nor held twice.
void DecodeSourceInPlace(std::string& text, SourceEncoding encoding);

// CR LF, a lone CR and a lone LF each end a line, as in the workbench editor; an empty
// last line after the final line end is not a line.
std::vector<std::string> SplitSourceLines(std::string_view text);

// The decoded source kept whole with its lines split as above; the compiler reads each line as
// a view into it, so a large source is not copied line by line.
class SourceLines : public SourceText {
 public:
  explicit SourceLines(std::string text);
  int LineCount() const override;
  std::string Line(int i) const override;
  std::string_view LineView(int i, std::string& scratch) const override;

 private:
  std::string_view View(int i) const;

  std::string text_;
  // Where each line starts, then the end of the text; a line runs to the next start less its
  // line end.
  std::vector<std::size_t, LargePageAllocator<std::size_t>> starts_;
};
