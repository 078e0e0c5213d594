#pragma once
// Where a source file's bytes become the text the assembler reads, and the workbench's text
// becomes a file again; the workbench, zxmirt-asm and the fuzzer all read sources here.
// Source files are Windows-1251. A file that starts with a UTF-8 byte-order mark, or is valid
// UTF-8 holding non-ASCII bytes, is read as UTF-8 and written back as UTF-8.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "SourceSeams.h"

enum class SourceEncoding {
  Cp1251,  // every byte one Windows-1251 character
  Utf8,
  Utf8WithBom,
  // A UTF-8 byte-order mark followed by bytes that are not UTF-8: the rest is read as
  // Windows-1251, so no byte is lost and the file is written back as it was.
  Cp1251AfterBom,
};

SourceEncoding DetectSourceEncoding(std::string_view bytes);
// Cp1251 and Cp1251AfterBom: the text is Windows-1251, byte for byte.
bool IsReadAsCp1251(SourceEncoding encoding);

// A file's bytes as the Windows-1251 text the assembler reads, turned in place: a Windows-1251
// source is neither copied nor held twice. A leading byte-order mark is not text, except in
// plain Windows-1251, where every byte is a character (so a forced Windows-1251 keeps it).
// Bytes read as UTF-8 that are not UTF-8 become UnmappableCp1251, each on its own.
void DecodeToCp1251(std::string& bytes, SourceEncoding encoding);
// The file's text left in its own encoding, as the listing quotes it: the bytes without a
// leading byte-order mark that is not text.
std::string_view TextWithoutMark(std::string_view bytes, SourceEncoding encoding);
// The same text in UTF-8, for the workbench's editor; the assembler gets the same Windows-1251
// text from it as from DecodeToCp1251.
std::string DecodeToUtf8(std::string_view bytes, SourceEncoding encoding);

// The workbench's text (UTF-8, '\n' between lines) as a file in `encoding` with CR LF line
// ends. A text holding a character Windows-1251 has no byte for turns `encoding` into UTF-8,
// so that character is never replaced on disk.
std::string EncodeSource(std::string_view utf8, SourceEncoding& encoding);

// Every CR LF, lone CR and lone LF as one '\n', as the workbench's editor holds a text.
std::string WithLfLineEnds(std::string_view text);

// Room for a source file of `size` bytes, taken before it is read into `bytes`: a large one is
// given 2 MB pages where the system has them (LargePages.h).
void ReserveSourceText(std::string& bytes, std::size_t size);

// The assembler's source: a Windows-1251 text kept whole, with its lines found once. CR LF,
// a lone CR and a lone LF each end a line; an empty last line after the final line end is not
// a line, as in the workbench's editor. Each line is lent as a view into the text.
class SourceLines : public SourceText {
 public:
  explicit SourceLines(std::string text);
  int LineCount() const override { return lines_->LineCount(); }
  std::string_view LineView(int i) const override { return lines_->LineView(i); }
  std::shared_ptr<const SourceText> LastingText() const override { return lines_; }

 private:
  // The text and where its lines start, shared with the listings made of it.
  std::shared_ptr<const SourceText> lines_;
};

// The source's lines kept for as long as the handle lives: its own (LastingText), or else a
// copy.
std::shared_ptr<const SourceText> LastingLines(const SourceText& source);
