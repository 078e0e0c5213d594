// The directives of a pass: data, addresses, files, macros, devices and the SAVE family.

#include <algorithm>
#include <filesystem>
#include <optional>

#include "DialectPass.h"

namespace {

// True only for a Word token whose text SameWord matches against the given capitals, so a quoted
// "CODE" or an operator never counts.
bool IsWordToken(const Token& token, std::string_view capitals) {
  return token.kind == TokenKind::Word && SameWord(token.text, capitals);
}

// Strips only spaces and tabs from both ends, for example "  a + 1\t" becomes "a + 1"; an empty or
// all-blank text gives an empty string.
std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

// Runs one directive whose name token sits at pos - 1, with its operands starting at pos. Every
// branch returns the statement's end, so the caller always resumes after the statement. A bad
// operand is reported through Error and the rest of the statement is skipped; the walk itself goes
// on. The single lambda accepts exactly one operand and reports OperandMissing for zero or
// several.
std::size_t DialectAssembler::Pass::RunDirective(Directive directive, const Tokens& tokens,
                                                 std::size_t pos) {
  const std::size_t end = StatementEnd(tokens, pos);
  const std::string_view name = tokens[pos - 1].text;
  const auto operands = Operands(tokens, pos, end);
  const auto single = [&]() -> std::optional<ExpressionValue> {
    if (operands.size() != 1) {
      Error(DialectMessage(DialectText::OperandMissing, {name}));
      return std::nullopt;
    }
    return Value(tokens, operands[0].first, operands[0].second);
  };
  switch (directive) {
    // When EQU or DEFL reaches this point it always reports LabelRequired, because no label is
    // there for it to define.
    case Directive::Equ:
    case Directive::Defl:
      Error(DialectMessage(DialectText::LabelRequired, {name}));
      return end;
    // Only the first operand is read, and any later ones are ignored. The value must lie in
    // 0..0xFFFF, so ORG 0x10000 reports ValueOutOfRange.
    case Directive::Org: {
      if (operands.empty()) {
        Error(DialectMessage(DialectText::OperandMissing, {name}));
        return end;
      }
      const auto value = Value(tokens, operands[0].first, operands[0].second);
      if (!value) return end;
      if (value->value < 0 || value->value > 0xFFFF) {
        Error(DialectMessage(DialectText::ValueOutOfRange, {std::to_string(value->value)}));
        return end;
      }
      // The first ORG that sets firstOrigin_ keeps it; SAVESNA later uses it as its default start.
      if (!a_.firstOrigin_) a_.firstOrigin_ = value->value;
      here_ = value->value;
      // Inside a DISP block ORG moves only the logical address here_, while out_ keeps the address
      // that ENT will restore.
      if (!displaced_) out_ = value->value;
      return end;
    }
    // Data takes the element width in bytes: 1 for these four kinds, 2 for words and 4 for double
    // words.
    case Directive::Byte:
    case Directive::Message:
    case Directive::ZeroEnded:
    case Directive::LastBitSet:
      return Data(tokens, pos, 1, directive);
    case Directive::Word:
      return Data(tokens, pos, 2, directive);
    case Directive::DoubleWord:
      return Data(tokens, pos, 4, directive);
    // Takes a count and an optional fill, which defaults to 0 and is cut to its low byte. For
    // example, a count of 3 with a fill of 0x1FF emits three 0xFF bytes.
    case Directive::Space: {
      if (operands.empty() || operands.size() > 2) {
        Error(DialectMessage(DialectText::OperandMissing, {name}));
        return end;
      }
      const auto count = Value(tokens, operands[0].first, operands[0].second);
      if (!count) return end;
      std::int64_t fill = 0;
      if (operands.size() == 2) {
        const auto value = Value(tokens, operands[1].first, operands[1].second);
        if (!value) return end;
        fill = value->value;
      }
      // The count may lie in 0..0x10000. An unknown count outside that range is skipped without an
      // error, because its value is not settled yet; only a known count reports ValueOutOfRange.
      if (count->value < 0 || count->value > 0x10000) {
        if (count->known) {
          Error(DialectMessage(DialectText::ValueOutOfRange, {std::to_string(count->value)}));
        }
        return end;
      }
      // The stopped_ test lets a pass that has been halted drop the remaining bytes.
      for (std::int64_t i = 0; i < count->value && !stopped_; ++i) {
        EmitByte(static_cast<std::uint8_t>(fill));
      }
      return end;
    }
    // With no operands the boundary is 4 and the fill is 0. For example, here_ = 0x8003 pads one
    // byte and here_ = 0x8004 pads none; a boundary of 1 never pads.
    case Directive::Align: {
      std::int64_t boundary = 4;
      std::int64_t fill = 0;
      if (!operands.empty()) {
        const auto value = Value(tokens, operands[0].first, operands[0].second);
        if (!value) return end;
        boundary = value->value;
      }
      if (operands.size() > 1) {
        const auto value = Value(tokens, operands[1].first, operands[1].second);
        if (!value) return end;
        fill = value->value;
      }
      if (boundary < 1 || boundary > 0x10000) {
        Error(DialectMessage(DialectText::ValueOutOfRange, {std::to_string(boundary)}));
        return end;
      }
      // The loop ends only when EmitByte moves here_ on or sets stopped_.
      while (here_ % boundary != 0 && !stopped_) {
        EmitByte(static_cast<std::uint8_t>(fill));
      }
      return end;
    }
    // The optional start address is cut to 16 bits, so 0x12345 is stored as 0x2345. An unresolved
    // value leaves start_ as it was, but ended_ is set in either case.
    case Directive::End:
      if (!operands.empty()) {
        const auto value = Value(tokens, operands[0].first, operands[0].second);
        if (value) a_.start_ = value->value & 0xFFFF;
      }
      ended_ = true;
      return end;
    case Directive::Include:
      Include(tokens, pos);
      return end;
    // Takes a file name with an optional offset and length after a comma. A length of -1, which is
    // also the default, means "to the end of the file", and any negative length is taken the same
    // way.
    case Directive::Incbin: {
      std::size_t at = pos;
      const auto file = FileName(tokens, at);
      if (!file) return end;
      std::int64_t offset = 0;
      std::int64_t length = -1;
      const auto rest = Operands(tokens, at, end);
      // FileName has moved at past the name. A comma brings in the numbers; anything other than
      // the end of the statement or a colon is extra text.
      if (tokens[at].kind == TokenKind::Comma) {
        const auto more = Operands(tokens, at + 1, end);
        if (!more.empty()) {
          const auto value = Value(tokens, more[0].first, more[0].second);
          if (!value) return end;
          offset = value->value;
        }
        if (more.size() > 1) {
          const auto value = Value(tokens, more[1].first, more[1].second);
          if (!value) return end;
          length = value->value;
        }
      } else if (tokens[at].kind != TokenKind::End && tokens[at].kind != TokenKind::Colon) {
        Error(DialectMessage(DialectText::ExtraText, {tokens[at].text}));
        return end;
      }
      std::string bytes;
      std::string error;
      if (!a_.reader_.Read(*file, bytes, error)) {
        Error(DialectMessage(DialectText::CannotReadFile, {*file, error}));
        return end;
      }
      const std::int64_t size = static_cast<std::int64_t>(bytes.size());
      // The range must fit inside the file. For a 100-byte file, offset 90 with length 20 reports
      // BadRange "90", "110", while offset 90 with no length emits the last 10 bytes.
      if (offset < 0 || offset > size || (length >= 0 && offset + length > size)) {
        Error(DialectMessage(
            DialectText::BadRange,
            {std::to_string(offset), std::to_string(length < 0 ? size : offset + length)}));
        return end;
      }
      const std::int64_t count = length < 0 ? size - offset : length;
      for (std::int64_t i = 0; i < count && !stopped_; ++i) {
        EmitByte(static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(offset + i)]));
      }
      return end;
    }
    // Block directives that reach RunDirective are reported as unexpected. The one exception is
    // ENDP, which pops the innermost PROC scope while one is open.
    case Directive::Macro:
    case Directive::Endm:
    case Directive::Rept:
    case Directive::Dup:
    case Directive::Endr:
    case Directive::Edup:
    case Directive::Endp:
      if (directive == Directive::Endp && !procLocals_.empty()) {
        procLocals_.pop_back();
        return end;
      }
      Error(DialectMessage(DialectText::UnexpectedDirective, {name}));
      return end;
    // DISP sets only the logical address here_. out_ keeps the output position, so bytes still
    // land where they were going. A second DISP just overwrites here_.
    case Directive::Disp: {
      const auto value = single();
      if (!value) return end;
      displaced_ = true;
      here_ = value->value;
      return end;
    }
    // ENT copies the output address back into here_ only when a DISP is active; outside one it
    // only clears the flag.
    case Directive::Ent:
      if (displaced_) here_ = out_;
      displaced_ = false;
      return end;
    // The operand must be a single Word token that DeviceByName knows. SetDevice is called only
    // when the model differs, so repeating the current DEVICE does not call it again.
    case Directive::Device: {
      if (operands.size() != 1 || operands[0].second - operands[0].first != 1 ||
          tokens[operands[0].first].kind != TokenKind::Word) {
        Error(DialectMessage(DialectText::OperandMissing, {name}));
        return end;
      }
      const std::string_view model = tokens[operands[0].first].text;
      const auto device = DeviceByName(model);
      if (!device) {
        Error(DialectMessage(DialectText::BadDevice, {model}));
        return end;
      }
      if (*device != memory().device()) memory().SetDevice(*device);
      return end;
    }
    // All three need a device. SLOT sets the default slot_ that later PAGE directives use. PAGE
    // maps a page into slot_. MMU slot,page maps into the given slot and leaves slot_ unchanged;
    // operands past the second are ignored.
    case Directive::Slot:
    case Directive::Page:
    case Directive::Mmu: {
      if (memory().device() == DeviceModel::None) {
        Error(DialectMessage(DialectText::NeedsDevice, {name}));
        return end;
      }
      if (directive == Directive::Slot) {
        const auto value = single();
        if (!value) return end;
        if (value->value < 0 || value->value >= SlotCount) {
          Error(DialectMessage(DialectText::BadSlot, {std::to_string(value->value)}));
          return end;
        }
        slot_ = static_cast<int>(value->value);
        return end;
      }
      int slot = slot_;
      std::size_t pageOperand = 0;
      if (directive == Directive::Mmu) {
        if (operands.size() < 2) {
          Error(DialectMessage(DialectText::OperandMissing, {name}));
          return end;
        }
        const auto value = Value(tokens, operands[0].first, operands[0].second);
        if (!value) return end;
        if (value->value < 0 || value->value >= SlotCount) {
          Error(DialectMessage(DialectText::BadSlot, {std::to_string(value->value)}));
          return end;
        }
        slot = static_cast<int>(value->value);
        pageOperand = 1;
      } else if (operands.size() != 1) {
        Error(DialectMessage(DialectText::OperandMissing, {name}));
        return end;
      }
      const auto page = Value(tokens, operands[pageOperand].first, operands[pageOperand].second);
      if (!page) return end;
      // MapSlot returning false is reported as BadPage, even though the slot was checked already.
      if (!memory().MapSlot(slot, static_cast<int>(page->value))) {
        Error(DialectMessage(DialectText::BadPage, {std::to_string(page->value)}));
      }
      return end;
    }
    // SAVESNA, SAVEBIN, SAVETAP, EMPTYTAP and OUTPUT all go through Save, which queues a request
    // on a_.saves_.
    case Directive::SaveSna:
    case Directive::SaveBin:
    case Directive::SaveTap:
    case Directive::EmptyTap:
      return Save(directive, tokens, pos);
    case Directive::Display:
      return Display(tokens, pos);
    case Directive::Output:
      return Save(directive, tokens, pos);
    case Directive::OutputEnd:
      EndOutput();
      return end;
    // The value is the raw source text from the first value token's column up to the statement
    // end's column, trimmed. Inner spacing is therefore kept: for example, DEFINE X  a + 1 stores
    // "a + 1". With no value, "1" is stored. Redefining a name overwrites it.
    case Directive::Define: {
      if (tokens[pos].kind != TokenKind::Word) {
        Error(DialectMessage(DialectText::OperandMissing, {name}));
        return end;
      }
      const std::size_t valueStart = pos + 1;
      const std::string_view line = line_;
      std::string value = "1";
      if (valueStart < end) {
        value = Trimmed(
            line.substr(tokens[valueStart].column, tokens[end].column - tokens[valueStart].column));
      }
      defines_[std::string(tokens[pos].text)] = value;
      return end;
    }
    case Directive::Undefine:
      // UNDEFINE quietly ignores a name that is not defined or an operand that is not a word.
      if (tokens[pos].kind == TokenKind::Word) defines_.erase(std::string(tokens[pos].text));
      return end;
    // PROC opens a new scope of local names, and LOCAL adds names to the innermost one. Each name
    // becomes name@N, where N comes from the counter shared with macro expansions. For example,
    // with expansionCount_ at 4, LOCAL loop maps loop to loop@5.
    case Directive::Proc:
      procLocals_.emplace_back();
      return end;
    case Directive::Local:
      // A LOCAL outside any PROC creates a scope of its own; only an ENDP removes it.
      if (procLocals_.empty()) procLocals_.emplace_back();
      for (const auto& [first, last] : operands) {
        if (last - first == 1 && tokens[first].kind == TokenKind::Word) {
          const std::string local(tokens[first].text);
          procLocals_.back()[local] = local + "@" + std::to_string(++expansionCount_);
        }
      }
      return end;
    // Module names nest with dots: MODULE a followed by MODULE b gives "a.b". ENDMODULE drops the
    // last part, and at the top level it leaves the name empty.
    case Directive::Module:
      if (tokens[pos].kind == TokenKind::Word) {
        module_ = module_.empty() ? std::string(tokens[pos].text)
                                  : module_ + "." + std::string(tokens[pos].text);
      }
      return end;
    case Directive::EndModule: {
      const std::size_t dot = module_.rfind('.');
      module_ = dot == std::string::npos ? std::string() : module_.substr(0, dot);
      return end;
    }
    // The assertion fails only on a known zero. A value that still depends on unknown symbols
    // passes, so an early pass does not report a false failure.
    case Directive::Assert: {
      if (operands.empty()) return end;
      const auto value = Value(tokens, operands[0].first, operands[0].second);
      if (value && value->known && value->value == 0) {
        Error(DialectMessage(DialectText::AssertionFailed));
      }
      return end;
    }
    case Directive::Ignored:
      return end;
    // Conditional directives are not handled here and fall through to return the statement end.
    case Directive::If:
    case Directive::Ifdef:
    case Directive::Ifndef:
    case Directive::Else:
    case Directive::Elseif:
    case Directive::Endif:
    case Directive::None:
      break;
  }
  return end;
}

// Emits each comma-separated operand as width bytes, low byte first. For example, DW 0x1234 emits
// 34 12 and DB -1 emits FF. An operand that cannot be evaluated stops the rest of the statement.
std::size_t DialectAssembler::Pass::Data(const Tokens& tokens, std::size_t pos, int width,
                                         Directive directive) {
  const std::size_t end = StatementEnd(tokens, pos);
  const auto operands = Operands(tokens, pos, end);
  if (operands.empty()) {
    Error(DialectMessage(DialectText::OperandMissing, {tokens[pos - 1].text}));
    return end;
  }
  for (const auto& [first, last] : operands) {
    const Token& token = tokens[first];
    // A string alone is its bytes; a string inside an expression is a character constant.
    if (token.kind == TokenKind::String && last - first == 1 &&
        (width == 1 || token.text.size() > 2)) {
      std::string bytes = StringBytes(dialect_, token);
      // For last-bit-set data, bit 7 is set on the last byte of each string operand, not on the
      // last byte of the whole statement.
      if (directive == Directive::LastBitSet && !bytes.empty())
        bytes.back() |= static_cast<char>(0x80);
      for (const char c : bytes) {
        EmitByte(static_cast<std::uint8_t>(c));
        // In wider data each string byte is followed by width - 1 zero bytes.
        for (int k = 1; k < width; ++k) EmitByte(0);
      }
      continue;
    }
    const auto value = Value(tokens, first, last);
    if (!value) return end;
    const std::int64_t v = value->value;
    // Range warnings are given only for sjasmplus and only for known values. The byte range
    // -256..255 accepts both signed and unsigned forms, and the same holds for words.
    if (value->known && width == 1 && (v < -256 || v > 255) && dialect_ == Dialect::Sjasmplus) {
      Warn(DialectMessage(DialectText::ByteOutOfRange, {std::to_string(v)}));
    }
    if (value->known && width == 2 && (v < -65536 || v > 65535) && dialect_ == Dialect::Sjasmplus) {
      Warn(DialectMessage(DialectText::WordOutOfRange, {std::to_string(v)}));
    }
    for (int k = 0; k < width; ++k) EmitByte(static_cast<std::uint8_t>((v >> (8 * k)) & 0xFF));
  }
  // The zero-ended form adds a single 0 after all the operands, not one after each.
  if (directive == Directive::ZeroEnded) EmitByte(0);
  return end;
}

// Reads a file name in one of three forms and moves pos past it: a String token taken as it
// stands, <name> copied raw from the line between the angle brackets, or bare text up to a comma,
// colon or the end, trimmed. The name is then searched for from the current file's folder and then
// from the include folders.
std::optional<std::string> DialectAssembler::Pass::FileName(const Tokens& tokens,
                                                            std::size_t& pos) {
  std::string name;
  const Token& token = tokens[pos];
  if (token.kind == TokenKind::String) {
    name = std::string(token.text);
    ++pos;
  } else if (token.kind == TokenKind::Operator && token.text == "<") {
    // <file>: the include folders only in sjasmplus; here the same search.
    const std::size_t close = [&] {
      std::size_t i = pos + 1;
      while (tokens[i].kind != TokenKind::End &&
             !(tokens[i].kind == TokenKind::Operator && tokens[i].text == ">")) {
        ++i;
      }
      return i;
    }();
    // An unclosed < reports StringExpected and leaves pos unchanged.
    if (tokens[close].kind == TokenKind::End) {
      Error(DialectMessage(DialectText::StringExpected));
      return std::nullopt;
    }
    const std::string_view line = line_;
    name = std::string(line.substr(token.column + 1, tokens[close].column - token.column - 1));
    pos = close + 1;
  } else if (token.kind != TokenKind::End && token.kind != TokenKind::Colon) {
    // pasmo takes a name without quotes, up to the end of the statement.
    std::size_t i = pos;
    while (tokens[i].kind != TokenKind::End && tokens[i].kind != TokenKind::Comma &&
           tokens[i].kind != TokenKind::Colon) {
      ++i;
    }
    const std::string_view line = line_;
    name = Trimmed(line.substr(token.column, tokens[i].column - token.column));
    pos = i;
  } else {
    Error(DialectMessage(DialectText::StringExpected));
    return std::nullopt;
  }
  // The search starts from the folder of the current file's path, so the main source must have
  // been saved before any file can be looked up.
  if (!a_.mainSaved_) {
    Error(DialectMessage(DialectText::NeedsSavedSource));
    return std::nullopt;
  }
  const std::string folder =
      FolderOf(a_.storage_->files[static_cast<std::size_t>(where_.file)].path);
  const auto found = FindIncludedFile(a_.reader_, name, folder, a_.options_.includeFolders);
  if (!found) {
    Error(DialectMessage(DialectText::FileNotFound, {name}));
    return std::nullopt;
  }
  return found;
}

// Assembles another file in place. Nothing may follow the name. Exceeding the depth limit sets
// stopped_, which halts the whole pass rather than only this statement.
void DialectAssembler::Pass::Include(const Tokens& tokens, std::size_t pos) {
  std::size_t at = pos;
  const auto path = FileName(tokens, at);
  if (!path) return;
  if (!ExpectEnd(tokens, at)) return;
  if (includeDepth_ >= MaxIncludeDepth) {
    Error(DialectMessage(DialectText::IncludeTooDeep, {std::to_string(MaxIncludeDepth)}));
    stopped_ = true;
    return;
  }
  std::string error;
  const int file = a_.LoadFile(*path, error);
  if (file < 0) {
    Error(DialectMessage(DialectText::CannotReadFile, {*path, error}));
    return;
  }
  // Including the current file, or any file still open further up the include stack, is refused to
  // prevent endless recursion.
  if (file == where_.file ||
      std::find(includeStack_.begin(), includeStack_.end(), file) != includeStack_.end()) {
    Error(DialectMessage(DialectText::IncludesItself, {*path}));
    return;
  }
  // Walk overwrites where_, line_ and blockComment_, so they are saved here and restored
  // afterwards. The block-comment flag is cleared so that an open block comment in the parent
  // cannot swallow the included file, and the child's state does not leak back.
  const SourceLocation from = where_;
  const std::string_view fromLine = line_;
  const bool comment = blockComment_;
  blockComment_ = false;
  includeStack_.push_back(where_.file);
  ++includeDepth_;
  const Lines& lines = a_.storage_->files[static_cast<std::size_t>(file)].lines;
  Walk(lines, 0, lines.size());
  --includeDepth_;
  includeStack_.pop_back();
  blockComment_ = comment;
  where_ = from;
  line_ = fromLine;
}

// Expands a macro call by rewriting its body text and walking the rewritten lines. Exceeding the
// depth limit sets stopped_, which ends runaway recursive macros.
void DialectAssembler::Pass::Expand(const Macro& macro, const Tokens& tokens, std::size_t pos) {
  if (macroDepth_ >= MaxMacroDepth) {
    Error(DialectMessage(DialectText::MacroTooDeep, {std::to_string(MaxMacroDepth)}));
    stopped_ = true;
    return;
  }
  const std::size_t end = StatementEnd(tokens, pos);
  const std::string_view line = line_;
  std::vector<std::string> arguments;
  for (const auto& [first, last] : Operands(tokens, pos, end)) {
    // Each argument is the raw text between the operand columns, trimmed, so its spacing and case
    // stay as written.
    std::string text =
        Trimmed(line.substr(tokens[first].column, tokens[last].column - tokens[first].column));
    // <a, b> passes a text with commas as one argument.
    if (text.size() >= 2 && text.front() == '<' && text.back() == '>')
      text = text.substr(1, text.size() - 2);
    arguments.push_back(std::move(text));
  }
  // Too many arguments is an error. Missing trailing arguments become empty strings through the
  // resize that follows.
  if (arguments.size() > macro.parameters.size()) {
    Error(DialectMessage(DialectText::MacroArgumentCount,
                         {macro.name, std::to_string(macro.parameters.size())}));
    return;
  }
  arguments.resize(macro.parameters.size());

  // LOCAL names of this expansion become names of their own.
  const int instance = ++expansionCount_;
  std::unordered_map<std::string, std::string> replacements;
  for (std::size_t i = 0; i < macro.parameters.size(); ++i) {
    replacements[macro.parameters[i]] = arguments[i];
  }
  // The rewritten lines are kept in expandedLines_ and expansions_ on the pass, so they outlive
  // this call.
  Lines& expanded = expandedLines_.emplace_back();
  bool block = false;
  for (const Line& body : macro.body) {
    // block carries the lexer's block-comment state from one body line to the next, so a comment
    // that spans lines tokenizes correctly.
    const Tokens bodyTokens = LexLine(dialect_, body.text, block);
    const Token* label = nullptr;
    const std::size_t head = SplitLabel(bodyTokens, label);
    // LOCAL lines are dropped from the expansion. Their names are renamed only on the body lines
    // that follow them.
    if (HeadDirective(bodyTokens, head) == Directive::Local) {
      for (std::size_t i = head + 1; bodyTokens[i].kind != TokenKind::End; ++i) {
        if (bodyTokens[i].kind == TokenKind::Word) {
          const std::string local(bodyTokens[i].text);
          replacements[local] = local + "@" + std::to_string(instance);
        }
      }
      continue;
    }
    std::string text;
    std::size_t copied = 0;
    // Substitution replaces whole Word tokens and copies the text between them unchanged, so
    // comments and spacing survive. Replacement text is not scanned again for further
    // replacements.
    for (const Token& token : bodyTokens) {
      if (token.kind != TokenKind::Word) continue;
      const auto it = replacements.find(std::string(token.text));
      if (it == replacements.end()) continue;
      text.append(body.text.substr(copied, token.column - copied));
      text.append(it->second);
      copied = token.column + token.text.size();
    }
    // A line with no replacement is reused as it is, without a new string.
    if (copied == 0) {
      expanded.push_back(body);
      continue;
    }
    text.append(body.text.substr(copied));
    expansions_.push_back(std::move(text));
    expanded.push_back({expansions_.back(), body.where});
  }
  const SourceLocation from = where_;
  const std::string_view fromLine = line_;
  ++macroDepth_;
  ++expansion_;
  // For sjasmplus, name>instance marks the expansion while its body is walked and is popped right
  // after the walk.
  if (dialect_ == Dialect::Sjasmplus)
    macroLocals_.push_back(macro.name + ">" + std::to_string(instance));
  Walk(expanded, 0, expanded.size());
  if (dialect_ == Dialect::Sjasmplus) macroLocals_.pop_back();
  --expansion_;
  --macroDepth_;
  where_ = from;
  line_ = fromLine;
}

// Builds one message line for a_.displayed_ with "> " in front. String operands are added as
// bytes. A /letter operand sets the format of the next value only: D is decimal, A is Hex4 then ",
// " then decimal, and any other letter is Hex4.
std::size_t DialectAssembler::Pass::Display(const Tokens& tokens, std::size_t pos) {
  const std::size_t end = StatementEnd(tokens, pos);
  std::string text;
  char format = 'H';
  for (const auto& [first, last] : Operands(tokens, pos, end)) {
    const Token& token = tokens[first];
    if (token.kind == TokenKind::String && last - first == 1) {
      text += StringBytes(dialect_, token);
      continue;
    }
    if (token.kind == TokenKind::Operator && token.text == "/" && last - first == 2 &&
        tokens[first + 1].kind == TokenKind::Word) {
      format = AsciiUpper(tokens[first + 1].text[0]);
      continue;
    }
    const auto value = Value(tokens, first, last);
    if (!value) return end;
    if (format == 'D') {
      text += std::to_string(value->value);
    } else if (format == 'A') {
      text += Hex4(value->value) + ", " + std::to_string(value->value);
    } else {
      text += Hex4(value->value);
    }
    // The format goes back to Hex4 after every value. For example, /D, 10, 10 shows 10 in decimal
    // and then in Hex4.
    format = 'H';
  }
  a_.displayed_.push_back("> " + text);
  return end;
}

// Queues a save request on a_.saves_. The first operand must be a string file name, which must
// resolve inside the main source's folder. For all but OUTPUT, the operands after a comma are
// gathered: string operands set the name shown in the file, with the last one winning; the others
// are evaluated in order into values.
std::size_t DialectAssembler::Pass::Save(Directive directive, const Tokens& tokens,
                                         std::size_t pos) {
  const std::size_t end = StatementEnd(tokens, pos);
  const std::string_view name = tokens[pos - 1].text;
  if (tokens[pos].kind != TokenKind::String) {
    Error(DialectMessage(DialectText::StringExpected));
    return end;
  }
  if (!a_.mainSaved_) {
    Error(DialectMessage(DialectText::NeedsSavedSource));
    return end;
  }
  const std::string written = StringBytes(dialect_, tokens[pos]);
  const auto path = PathInsideFolder(a_.mainFolder_, written);
  if (!path) {
    Error(DialectMessage(DialectText::PathOutsideFolder, {written}));
    return end;
  }
  SaveRequest request;
  request.path = *path;
  request.where = where_;
  std::vector<std::int64_t> values;
  std::optional<SaveKind> tapeBlock;
  std::size_t at = pos + 1;
  // OUTPUT's mode (t, r or a) changes nothing here: each assembly writes its files anew.
  if (tokens[at].kind == TokenKind::Comma && directive != Directive::Output) {
    for (const auto& [first, last] : Operands(tokens, at + 1, end)) {
      if (tokens[first].kind == TokenKind::String && last - first == 1) {
        request.name = StringBytes(dialect_, tokens[first]);
        continue;
      }
      // The block type is the first operand after the file name; later, CODE may be a label.
      const bool typeOperand = first == at + 1;
      if (directive == Directive::SaveTap && typeOperand && last - first == 1 &&
          tokens[first].kind == TokenKind::Word) {
        if (IsWordToken(tokens[first], "CODE")) {
          tapeBlock = SaveKind::TapeCode;
          continue;
        }
        if (IsWordToken(tokens[first], "BASIC")) {
          tapeBlock = SaveKind::TapeBasic;
          continue;
        }
        if (IsWordToken(tokens[first], "HEADLESS")) {
          tapeBlock = SaveKind::TapeHeadless;
          continue;
        }
      }
      const auto value = Value(tokens, first, last);
      if (!value) return end;
      values.push_back(value->value);
    }
  } else if (tokens[at].kind != TokenKind::End && tokens[at].kind != TokenKind::Colon &&
             tokens[at].kind != TokenKind::Comma) {
    Error(DialectMessage(DialectText::ExtraText, {tokens[at].text}));
    return end;
  }
  // Accepts start >= 0, length >= 0 and start + length <= 0x10000, then copies those bytes from
  // device memory. For example, start 0xC000 with length 0x5000 reports BadRange "49152", "69632".
  const auto copy = [&](std::int64_t start, std::int64_t length) {
    if (start < 0 || length < 0 || start + length > 0x10000) {
      Error(DialectMessage(DialectText::BadRange,
                           {std::to_string(start), std::to_string(start + length)}));
      return false;
    }
    request.start = start;
    request.length = length;
    for (std::int64_t i = 0; i < length; ++i) {
      request.bytes.push_back(memory().Read(static_cast<std::uint16_t>(start + i)));
    }
    return true;
  };
  switch (directive) {
    case Directive::SaveSna:
      if (memory().device() == DeviceModel::None) {
        Error(DialectMessage(DialectText::NeedsDevice, {name}));
        return end;
      }
      request.kind = SaveKind::Snapshot;
      // With no address, the snapshot start is the first ORG, or 0 if there was none.
      request.start = values.empty() ? (a_.firstOrigin_ ? *a_.firstOrigin_ : 0) : values[0];
      break;
    case Directive::SaveBin:
      request.kind = SaveKind::Binary;
      if (values.empty()) {
        Error(DialectMessage(DialectText::OperandMissing, {name}));
        return end;
      }
      // With no length, the save runs to the end of memory: 0x8000 alone saves 0x8000 bytes.
      if (!copy(values[0], values.size() > 1 ? values[1] : 0x10000 - values[0])) return end;
      break;
    case Directive::EmptyTap:
      request.kind = SaveKind::EmptyTape;
      break;
    // OUTPUT closes any earlier OUTPUT, then records the current size of raw memory and the
    // request's index. EndOutput later fills the bytes made since then into that request.
    case Directive::Output:
      // The bytes made from here to OUTEND, the next OUTPUT or the end; filled in then.
      EndOutput();
      request.kind = SaveKind::Binary;
      outputFrom_ = memory().raw().size();
      outputSave_ = a_.saves_.size();
      break;
    case Directive::SaveTap:
      // The forms with a block type: CODE name,start,length[,param1[,param2]], BASIC
      // name,start,length[,autostart line], HEADLESS start,length[,flag]. sjasmplus's form
      // without one writes a whole program with its own loader, which is not read.
      if (!tapeBlock || values.size() < 2) {
        Error(DialectMessage(DialectText::UnsupportedDirective, {name}));
        return end;
      }
      request.kind = *tapeBlock;
      if (!copy(values[0], values[1])) return end;
      // CODE defaults its first parameter to the start and its second to 0x8000. BASIC uses its
      // third value as the first parameter, defaulting to 0x8000, and the length as the second.
      // HEADLESS defaults the flag to 0xFF.
      if (request.kind == SaveKind::TapeCode) {
        request.parameter1 = values.size() > 2 ? values[2] : values[0];
        request.parameter2 = values.size() > 3 ? values[3] : 0x8000;
      } else if (request.kind == SaveKind::TapeBasic) {
        request.parameter1 = values.size() > 2 ? values[2] : 0x8000;
        request.parameter2 = values[1];
      } else {
        request.flag = values.size() > 2 ? values[2] : 0xFF;
      }
      break;
    default:
      break;
  }
  a_.saves_.push_back(std::move(request));
  return end;
}

// Does nothing unless an OUTPUT is pending. Otherwise it copies raw memory from outputFrom_ to its
// current end into the recorded request, then clears the pending state, so a second call is
// harmless.
void DialectAssembler::Pass::EndOutput() {
  if (!outputSave_) return;
  const std::vector<std::uint8_t>& raw = memory().raw();
  a_.saves_[*outputSave_].bytes.assign(raw.begin() + static_cast<std::ptrdiff_t>(outputFrom_),
                                       raw.end());
  outputSave_.reset();
}
