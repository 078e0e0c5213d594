/*
 * Runs the passes of a pasmo or sjasmplus assembly over a main source and the files it includes.
 * Assemble turns the main source into file 0, then runs Pass objects from its first line until the
 * symbols settle or MaxPasses is reached. Each pass empties memory, messages, listing, saves and
 * displays, so what remains is the last pass's. LoadFile reads each included file once, keyed by
 * its canonical path, and AddLine turns every file's lines into the lines a pass walks. In
 * sjasmplus, AddLine splits a colon-separated line holding a conditional into one line per
 * statement, keeping their texts in pieces_.
 */
#include "DialectAssembler.h"

#include <algorithm>
#include <filesystem>

#include "DialectDirectives.h"
#include "DialectLines.h"
#include "DialectPass.h"

DialectAssembler::DialectAssembler(const DialectOptions& options, FileReader& reader)
    : options_(options), reader_(reader), storage_(std::make_unique<Storage>()) {}

DialectAssembler::~DialectAssembler() = default;

bool DialectAssembler::Assemble(const SourceText& source, const std::string& mainPath,
                                const std::string& mainName) {
  // Everything from the previous assembly is dropped; the main file's unsplit lines are views into
  // `source`, which is why it stays lent until the next Assemble.
  storage_->files.clear();
  pieces_.clear();
  fileIndex_.clear();
  fileNames_.clear();
  symbols_.Reset();
  mainSaved_ = !mainPath.empty();
  mainFolder_ = FolderOf(mainPath);

  File& main = storage_->files.emplace_back();
  main.path = mainPath;
  main.lines.reserve(static_cast<std::size_t>(source.LineCount()));
  // Line numbers count from 1; file 0 is the main source.
  for (int i = 0; i < source.LineCount(); ++i) AddLine(main.lines, source.LineView(i), {0, i + 1});
  fileNames_.push_back(mainName);
  // Registering the main file's canonical path lets LoadFile hand back index 0 when a source
  // includes the main file.
  if (mainSaved_) {
    std::error_code error;
    fileIndex_[std::filesystem::weakly_canonical(mainPath, error).string()] = 0;
  }

  symbols_.Reserve(static_cast<std::size_t>(source.LineCount()));
  // symbols_ is reset only once, before the loop; StartPass begins each pass without that reset.
  for (pass_ = 1; pass_ <= MaxPasses; ++pass_) {
    memory_.Reset();
    diagnostics_.clear();
    storage_->listing.clear();
    saves_.clear();
    displayed_.clear();
    start_.reset();
    firstOrigin_.reset();
    symbols_.StartPass();
    Pass pass(*this);
    pass.Run(0);
    std::string changed;
    // Pass 1 settles when the pass met no unknown symbol; a later pass settles when Settled
    // reports no change, else `changed` holds what the UnsettledSymbol message names.
    const bool settled = pass_ == 1 ? !pass.HasUnknown() : symbols_.Settled(changed);
    if (settled) break;
    // An unsettled last pass adds an error, so Assemble returns false.
    if (pass_ == MaxPasses) {
      diagnostics_.push_back({{0, 0}, DialectMessage(DialectText::UnsettledSymbol, {changed})});
    }
  }
  // A loop that ran out leaves pass_ at 17; it is brought back to 16 so passes() gives the number
  // of passes run.
  if (pass_ > MaxPasses) pass_ = MaxPasses;
  // Only errors fail the assembly; warnings alone still return true.
  return std::none_of(diagnostics_.begin(), diagnostics_.end(),
                      [](const Diagnostic& d) { return !d.warning; });
}

int DialectAssembler::LoadFile(const std::string& path, std::string& error) {
  std::error_code code;
  const std::string key = std::filesystem::weakly_canonical(path, code).string();
  // A file met again returns its index without being read again, so it keeps one set of lines.
  if (const auto it = fileIndex_.find(key); it != fileIndex_.end()) return it->second;
  std::string bytes;
  if (!reader_.Read(path, bytes, error)) return -1;
  const SourceEncoding encoding = DetectSourceEncoding(bytes);
  DecodeToCp1251(bytes, encoding);
  File& file = storage_->files.emplace_back();
  file.path = path;
  // The decoded text is held through a pointer, so the line views AddLine stores keep pointing at
  // text that does not move when more files are added.
  file.text = std::make_unique<SourceLines>(std::move(bytes));
  // Files and fileNames_ grow together, so this index names the file in both.
  const int index = static_cast<int>(storage_->files.size() - 1);
  for (int i = 0; i < file.text->LineCount(); ++i) {
    AddLine(file.lines, file.text->LineView(i), {index, i + 1});
  }
  fileNames_.push_back(path);
  fileIndex_[key] = index;
  return index;
}

namespace {

std::string Indented(std::string_view statement) {
  std::string text;
  text.reserve(statement.size() + 1);
  text.push_back(' ');
  text.append(statement);
  return text;
}

}  // namespace

// sjasmplus reads IF, ELSE and ENDIF between colons too ("IF X : INC A : ENDIF"); such a line
// is walked as one line per statement, so the conditions need no second kind of nesting.
void DialectAssembler::AddLine(Lines& lines, std::string_view text, SourceLocation where) {
  // Only sjasmplus lines with a colon can need splitting; every other line is kept whole as a
  // view.
  if (options_.dialect != Dialect::Sjasmplus || text.find(':') == std::string_view::npos) {
    lines.push_back({text, where});
    return;
  }
  bool block = false;
  const Tokens tokens = LexLine(options_.dialect, text, block);
  std::vector<std::size_t> colons;
  bool conditional = false;
  int depth = 0;
  for (std::size_t i = 0; tokens[i].kind != TokenKind::End; ++i) {
    const Token& token = tokens[i];
    if (token.kind == TokenKind::Open || token.kind == TokenKind::OpenSquare) ++depth;
    if (token.kind == TokenKind::Close || token.kind == TokenKind::CloseSquare) --depth;
    // A head is the first token, or one after a colon outside brackets; only a head word is looked
    // up, so a directive name inside an operand does not count.
    const bool head = i == 0 || (tokens[i - 1].kind == TokenKind::Colon && depth == 0);
    if (head && token.kind == TokenKind::Word) {
      const Directive directive = FindDirective(token.text);
      conditional = conditional || directive == Directive::If || directive == Directive::Ifdef ||
                    directive == Directive::Ifndef || directive == Directive::Else ||
                    directive == Directive::Elseif || directive == Directive::Endif;
    }
    // A label's own colon right after it does not end a statement.
    const bool labelColon = i == 1 && tokens[0].kind == TokenKind::Word && tokens[0].column == 0;
    if (token.kind == TokenKind::Colon && depth == 0 && !labelColon) colons.push_back(i);
  }
  // A line with colons but no conditional stays one line.
  if (!conditional || colons.empty()) {
    lines.push_back({text, where});
    return;
  }
  std::size_t start = 0;
  // "IF X : INC A : ENDIF" becomes "IF X ", "  INC A " and "  ENDIF", each with the same location.
  for (const std::size_t colon : colons) {
    const std::string_view piece = text.substr(start, tokens[colon].column - start);
    // pieces_ is a deque: push_back leaves earlier strings in place, so the views already stored
    // in `lines` stay valid.
    pieces_.push_back(start == 0 ? std::string(piece) : Indented(piece));
    lines.push_back({pieces_.back(), where});
    // The statements after the first are indented, so that none reads as a label.
    start = tokens[colon].column + 1;
  }
  pieces_.push_back(Indented(text.substr(start)));
  lines.push_back({pieces_.back(), where});
}

std::span<const ListingRecord> DialectAssembler::listing() const { return storage_->listing; }

std::string_view DialectAssembler::SourceLine(int file, int line) const {
  // A file or line out of range gives an empty view.
  if (file < 0 || static_cast<std::size_t>(file) >= storage_->files.size()) return {};
  const Lines& lines = storage_->files[static_cast<std::size_t>(file)].lines;
  if (line < 1 || static_cast<std::size_t>(line) > lines.size()) return {};
  return lines[static_cast<std::size_t>(line - 1)].text;
}
