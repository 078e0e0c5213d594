/*
 * Runs one pass of a pasmo or sjasmplus assembly. Run seeds the defines, walks the main file,
 * finishes output and merges undefined-symbol messages into the diagnostics in source order. Walk
 * lexes each line, splits off its label, tracks IF levels and a listing record, then hands the
 * line to macro definition, repetition or Statements. Statements picks a directive, a macro
 * expansion or Instruction, which parses operands, encodes them and writes through EmitByte. here_
 * ($) and out_ (the write address) advance together per byte, and stopped_ or ended_ halts every
 * open walk. The expression evaluator calls back into Symbol and Here for names and $.
 */
#pragma once
// One pass of a pasmo or sjasmplus assembly: the walk over the lines (labels, conditionals,
// blocks, statements) here, the directives in DialectDirectives.cpp. Private to the front end.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "DialectAssembler.h"
#include "DialectDirectives.h"
#include "DialectExpression.h"
#include "DialectLines.h"
#include "DialectTexts.h"
#include "DialectWords.h"
#include "HexText.h"
#include "Z80Encoder.h"

// One pass over the sources.
class DialectAssembler::Pass : public ExpressionContext {
 public:
  explicit Pass(DialectAssembler& owner) : a_(owner), dialect_(owner.options_.dialect) {}

  // mainFile must index an existing entry of the file storage. The lines walked are that file's,
  // from its first line to its last.
  void Run(int mainFile) {
    // Command-line defines are copied into the pass's own map, so DEFINE directives met during the
    // pass add to that map and leave the options unchanged.
    for (const auto& [name, value] : a_.options_.defines) defines_[name] = value;
    Walk(a_.storage_->files[static_cast<std::size_t>(mainFile)].lines, 0,
         a_.storage_->files[static_cast<std::size_t>(mainFile)].lines.size());
    EndOutput();
    // A symbol is known to be missing only at the end of the pass; its message goes where the
    // symbol was first read, so that the messages stay in source order.
    std::vector<Diagnostic>& diagnostics = a_.diagnostics_;
    std::vector<Diagnostic> ordered;
    ordered.reserve(diagnostics.size() + unknown_.size());
    // Each Unknown is inserted just before the first message written after it was read. For
    // example, with diagnostics d0..d3 and one unknown whose before is 2, the result is d0, d1,
    // undefined, d2, d3.
    std::size_t next = 0;
    for (const Unknown& unknown : unknown_) {
      while (next < unknown.before && next < diagnostics.size()) {
        ordered.push_back(std::move(diagnostics[next++]));
      }
      ordered.push_back(
          {unknown.where, DialectMessage(DialectText::UndefinedSymbol, {unknown.name})});
    }
    while (next < diagnostics.size()) ordered.push_back(std::move(diagnostics[next++]));
    diagnostics = std::move(ordered);
  }

  // This is true when at least one symbol was read during this pass without a known value at the
  // time it was read.
  bool HasUnknown() const { return !unknown_.empty(); }

  // ExpressionContext.
  ExpressionValue Symbol(std::string_view name) override {
    // "$$" gives the page mapped in the slot that holds $. The slot is the 16-bit address divided
    // by DevicePageSize, and the value is always reported as known.
    if (name == "$$")
      return {memory().SlotPage(static_cast<int>((here_ & 0xFFFF) / DevicePageSize)), true};
    // Defines are looked up before labels, so a DEFINE name shadows a label of the same spelling.
    // The empty check avoids building a std::string on every lookup when there are no defines.
    if (!defines_.empty()) {
      if (const auto define = defines_.find(std::string(name)); define != defines_.end()) {
        return DefineValue(define->second);
      }
    }
    const std::string full = FullName(name, false);
    ExpressionValue value = a_.symbols_.Get(full);
    // A scoped name with no value is retried exactly as written. For example, a ".x" that gets no
    // value under the current global label is then looked up as ".x" itself.
    if (!value.known && full != name) value = a_.symbols_.Get(std::string(name));
    // The scoped form is what gets recorded, so the undefined-symbol message names the symbol the
    // code actually asked for.
    if (!value.known) NoteUnknown(full);
    return value;
  }
  // $ stays the statement's first address through a whole DB or DW list.
  std::int64_t Here() override { return statementStart_; }

 private:
  // "0x" and at least four hex digits, as sjasmplus's DISPLAY shows a value.
  static std::string Hex4(std::int64_t value) {
    // The value is cut to 32 bits, so a negative value shows as its two's-complement bits.
    const auto bits = static_cast<std::uint32_t>(value);
    std::string text = "0x";
    AppendHexDigits(text, bits, HexDigitCount(bits, WordHexDigits));
    return text;
  }

  // This accepts a Number or Bad token of at least two characters: digits, then an optional
  // underscore, then B or F in either case. For example, "12_f" leaves two digits and passes,
  // while "_b" leaves zero digits and fails.
  static bool IsTemporaryReference(const Token& token) {
    if ((token.kind != TokenKind::Number && token.kind != TokenKind::Bad) ||
        token.text.size() < 2) {
      return false;
    }
    const char last = AsciiUpper(token.text.back());
    if (last != 'B' && last != 'F') return false;
    // 1b and 1f, or 1_b and 1_f.
    std::size_t digits = token.text.size() - 1;
    if (token.text[digits - 1] == '_') --digits;
    if (digits == 0) return false;
    for (std::size_t i = 0; i < digits; ++i) {
      if (token.text[i] < '0' || token.text[i] > '9') return false;
    }
    return true;
  }

  // Only these mnemonics let ParseOperand read a temporary-label reference such as "1b" as an
  // operand.
  static bool IsBranch(std::string_view mnemonic) {
    return SameWord(mnemonic, "JR") || SameWord(mnemonic, "JP") || SameWord(mnemonic, "DJNZ") ||
           SameWord(mnemonic, "CALL");
  }

  // Each Condition is one IF level. active means its lines run. taken means a branch has already
  // run, or the parent was off, so later ELSE or ELSEIF branches stay off. elseSeen rejects any
  // ELSE or ELSEIF that comes after an ELSE.
  struct Condition {
    bool active = true;
    bool taken = false;
    bool parentActive = true;
    bool elseSeen = false;
    SourceLocation where;
  };

  DialectMemory& memory() { return a_.memory_; }

  void Report(SourceLocation where, std::string text, bool warning = false) {
    a_.diagnostics_.push_back({where, std::move(text), warning});
  }
  void Error(std::string text) { Report(where_, std::move(text)); }
  void Warn(std::string text) { Report(where_, std::move(text), true); }
  bool Failed() const { return stopped_; }

  // Only the first read of each name is kept. before records how many messages existed at that
  // moment, so Run can put the undefined-symbol message in its place.
  void NoteUnknown(const std::string& name) {
    if (unknownNames_.insert(name).second) {
      unknown_.push_back({name, where_, a_.diagnostics_.size()});
    }
  }

  ExpressionValue DefineValue(const std::string& text) {
    // Past 16 nested define evaluations the result is 0, marked known, which ends a define that
    // refers to itself through other defines.
    if (defineDepth_ > 16) return {0, true};
    ++defineDepth_;
    bool block = false;
    // The define's text is lexed with a block-comment flag of its own, so it cannot change the
    // block-comment state of the line being walked.
    const Tokens tokens = LexLine(dialect_, text, block);
    std::size_t pos = 0;
    ExpressionResult result = EvaluateExpression(dialect_, tokens, pos, *this);
    --defineDepth_;
    // Text that fails to evaluate, or leaves tokens after the expression, yields 0 marked known.
    // It produces no message and no undefined-symbol note.
    if (!result.error.empty() || tokens[pos].kind != TokenKind::End) return {0, true};
    return result.value;
  }

  // The name a label or a reference stands for: locals carry their global label.
  std::string FullName(std::string_view name, bool defining) {
    // In sjasmplus, a leading '@' forces the global name. A '.' name belongs to the innermost open
    // macro expansion, or otherwise to the last global label. Inside a MODULE, a name is qualified
    // when it is being defined, or when the qualified name was ever defined. For example, with
    // module_ "m" and label "start", lastGlobal_ becomes "m.start" and ".loop" becomes
    // "m.start.loop".
    if (dialect_ == Dialect::Sjasmplus) {
      if (!name.empty() && name[0] == '@') return std::string(name.substr(1));
      // A macro's own .labels belong to its expansion: each use of the macro has its own.
      if (!name.empty() && name[0] == '.' && !macroLocals_.empty()) {
        return macroLocals_.back() + std::string(name);
      }
      if (!name.empty() && name[0] == '.') return lastGlobal_ + std::string(name);
      if (!module_.empty() &&
          (defining || a_.symbols_.DefinedEver(module_ + "." + std::string(name)))) {
        return module_ + "." + std::string(name);
      }
      return std::string(name);
    }
    // In pasmo, the innermost PROC scope that maps the name wins. Failing that, with autoLocals
    // set, a name starting with '_' is attached to the last global label.
    for (auto scope = procLocals_.rbegin(); scope != procLocals_.rend(); ++scope) {
      if (const auto it = scope->find(std::string(name)); it != scope->end()) return it->second;
    }
    if (a_.options_.autoLocals && !name.empty() && name[0] == '_') {
      return lastGlobal_ + std::string(name);
    }
    return std::string(name);
  }

  bool IsStatementWord(std::string_view word) const {
    return FindDirective(word) != Directive::None || IsZ80Mnemonic(dialect_, word) ||
           (!macros_.empty() && macros_.contains(std::string(word)));
  }

  // Where the statements start after the line's label, and the label itself.
  std::size_t SplitLabel(const Tokens& tokens, const Token*& label) const {
    label = nullptr;
    const Token& first = tokens[0];
    const Token& second = tokens.size() > 1 ? tokens[1] : tokens[0];
    const bool colon = second.kind == TokenKind::Colon && !second.spaceBefore;
    // NAME EQU, NAME DEFL, NAME MACRO and NAME = define NAME whatever it spells.
    const bool definition = (second.kind == TokenKind::Word &&
                             (SameWord(second.text, "EQU") || SameWord(second.text, "DEFL") ||
                              SameWord(second.text, "MACRO"))) ||
                            (second.kind == TokenKind::Operator && second.text == "=");
    // A first-column word followed by EQU, DEFL, MACRO or "=" is always a label, even when it
    // spells a directive or mnemonic.
    if (first.kind == TokenKind::Word && first.column == 0 && !first.spaceBefore && definition) {
      label = &first;
      return 1;
    }
    if (first.kind == TokenKind::Word && first.column == 0 && !first.spaceBefore) {
      // sjasmplus reads any word in the first column as a label; --dirbol makes a directive
      // there a directive.
      const bool statement =
          dialect_ == Dialect::Sjasmplus
              ? a_.options_.directivesAtLineStart && FindDirective(first.text) != Directive::None
              : IsStatementWord(first.text);
      if (colon || !statement) {
        label = &first;
        return colon ? 2 : 1;
      }
      return 0;
    }
    // In sjasmplus, a number in the first column is a temporary label, which Statements stores
    // through SetTemporary.
    if (first.kind == TokenKind::Number && first.column == 0 && dialect_ == Dialect::Sjasmplus) {
      label = &first;
      return colon ? 2 : 1;
    }
    // An indented word becomes a label only when it is not a statement word and is followed by a
    // colon or by a definition keyword. For example, "  foo: nop" gives the label "foo".
    if (first.kind == TokenKind::Word && !IsStatementWord(first.text)) {
      if (colon || definition) {
        label = &first;
        return colon ? 2 : 1;
      }
    }
    return 0;
  }

  // The directive that starts the statement at pos, for the block and condition scans.
  Directive HeadDirective(const Tokens& tokens, std::size_t pos) const {
    // This expects the token list to end with an End token, so pos can be the End after a label
    // and then yields None.
    if (tokens[pos].kind != TokenKind::Word) return Directive::None;
    return FindDirective(tokens[pos].text);
  }

  // Lines [begin, end) of one file, macro body or repetition.
  void Walk(const Lines& lines, std::size_t begin, std::size_t end) {
    // Each Walk has its own condition stack. An IF opened in a file, macro body or repetition must
    // therefore close within it, or it is reported when the walk ends.
    std::vector<Condition> conditions;
    // Each level of nesting lexes into a buffer of its own, reused line after line.
    if (tokenBuffers_.size() <= static_cast<std::size_t>(walkDepth_)) tokenBuffers_.emplace_back();
    Tokens& tokens = tokenBuffers_[static_cast<std::size_t>(walkDepth_)];
    ++walkDepth_;
    for (std::size_t i = begin; i < end && !stopped_ && !ended_; ++i) {
      where_ = lines[i].where;
      // Every line walked counts against lineBudget, including each repeated or expanded line.
      // This stops runaway repetitions and expansions.
      if (++lineCount_ > a_.options_.lineBudget) {
        Error(DialectMessage(DialectText::TooManyLines, {std::to_string(a_.options_.lineBudget)}));
        stopped_ = true;
        break;
      }
      line_ = lines[i].text;
      statementStart_ = here_;
      // blockComment_ carries over from line to line, so a block comment can span several lines.
      LexLine(dialect_, line_, blockComment_, tokens);
      const Token* label = nullptr;
      const std::size_t head = SplitLabel(tokens, label);
      const Directive directive = HeadDirective(tokens, head);
      const bool active = conditions.empty() || conditions.back().active;

      // Conditional directives are handled even inside an inactive branch, so the IF and ENDIF
      // nesting stays balanced.
      if (IsConditional(directive)) {
        Conditional(directive, tokens, head + 1, conditions, active);
        continue;
      }
      if (!active) continue;

      // The listing record is located by index rather than by reference, because nested walks push
      // more records and may reallocate the listing. Its length is filled in afterwards from how
      // much the raw output grew.
      const std::size_t recordAt = a_.storage_->listing.size();
      a_.storage_->listing.push_back({where_, static_cast<std::int32_t>(here_),
                                      static_cast<std::uint32_t>(memory().raw().size()), 0,
                                      expansion_ > 0});
      const std::size_t rawBefore = memory().raw().size();

      if (directive == Directive::Macro ||
          (label != nullptr && head < tokens.size() && directive == Directive::Macro)) {
        // DefineMacro and Repeat return the index of the closing line, and the loop's ++i then
        // resumes after the block.
        i = DefineMacro(lines, i, end, tokens, label, head);
      } else if (directive == Directive::Rept || directive == Directive::Dup) {
        // A label on a REPT or DUP line gets the address from before the first repetition.
        if (label != nullptr) DefineLabel(*label, here_, false);
        i = Repeat(lines, i, end, tokens, head + 1);
      } else {
        Statements(tokens, label, head, directive);
      }
      a_.storage_->listing[recordAt].length =
          static_cast<std::uint32_t>(memory().raw().size() - rawBefore);
    }
    --walkDepth_;
    // An open IF is reported only when the walk ran to its end, so that no extra message follows a
    // fatal error.
    if (!conditions.empty() && !stopped_ && !ended_) {
      Report(conditions.back().where, DialectMessage(DialectText::ConditionWithoutEnd));
    }
  }

  static bool IsConditional(Directive directive) {
    return directive == Directive::If || directive == Directive::Ifdef ||
           directive == Directive::Ifndef || directive == Directive::Else ||
           directive == Directive::Elseif || directive == Directive::Endif;
  }

  // An unknown value counts as false. An evaluation error is reported and also counts as false.
  bool Truth(const Tokens& tokens, std::size_t pos) {
    std::size_t at = pos;
    const ExpressionResult result = EvaluateExpression(dialect_, tokens, at, *this);
    if (!result.error.empty()) {
      Error(result.error);
      return false;
    }
    ExpectEnd(tokens, at);
    return result.value.known && result.value.value != 0;
  }

  // The operand must be a single word, which is checked as a name and not evaluated.
  bool Defined(const Tokens& tokens, std::size_t pos) {
    if (tokens[pos].kind != TokenKind::Word) {
      Error(DialectMessage(DialectText::ExpressionMissing));
      return false;
    }
    const std::string name(tokens[pos].text);
    // sjasmplus asks of DEFINE names only; a label there has IFUSED.
    if (dialect_ == Dialect::Sjasmplus) return defines_.contains(name);
    return defines_.contains(name) || a_.symbols_.DefinedThisPass(FullName(name, false)) ||
           macros_.contains(name);
  }

  // For example, in "IF 0 / ELSEIF 1 / ELSE", IF leaves the level inactive and not taken. ELSEIF
  // then turns it active and taken, so ELSE computes active as false. A level opened inside an
  // inactive parent starts out taken, so none of its branches ever turn on.
  void Conditional(Directive directive, const Tokens& tokens, std::size_t pos,
                   std::vector<Condition>& conditions, bool active) {
    switch (directive) {
      case Directive::If:
      case Directive::Ifdef:
      case Directive::Ifndef: {
        Condition condition;
        condition.where = where_;
        condition.parentActive = active;
        if (active) {
          if (directive == Directive::If) {
            condition.active = Truth(tokens, pos);
          } else {
            condition.active = Defined(tokens, pos) == (directive == Directive::Ifdef);
          }
        } else {
          condition.active = false;
        }
        // taken is also set when the parent is inactive, so a later ELSE cannot switch on lines
        // whose enclosing branch is off.
        condition.taken = condition.active || !active;
        conditions.push_back(condition);
        return;
      }
      case Directive::Else:
      case Directive::Elseif: {
        if (conditions.empty() || conditions.back().elseSeen) {
          // pos is the index just after the directive word, so tokens[pos - 1] is the word as
          // written.
          Error(DialectMessage(DialectText::UnexpectedDirective, {tokens[pos - 1].text}));
          return;
        }
        Condition& condition = conditions.back();
        if (directive == Directive::Else) {
          condition.elseSeen = true;
          condition.active = condition.parentActive && !condition.taken;
        } else {
          condition.active = condition.parentActive && !condition.taken && Truth(tokens, pos);
        }
        condition.taken = condition.taken || condition.active;
        return;
      }
      case Directive::Endif:
        if (conditions.empty()) {
          Error(DialectMessage(DialectText::UnexpectedDirective, {tokens[pos - 1].text}));
          return;
        }
        conditions.pop_back();
        return;
      default:
        return;
    }
  }

  // The index of the line that closes the block opened at `open`, or `end` when none does.
  std::size_t BlockEnd(const Lines& lines, std::size_t open, std::size_t end,
                       bool (*opens)(Directive), bool (*closes)(Directive)) {
    // This rescans the lines after open with a fresh block-comment state. Every opener raises the
    // depth, and the first closer that brings it to zero is the match. Unbalanced input returns
    // end.
    int depth = 1;
    bool block = false;
    for (std::size_t i = open + 1; i < end; ++i) {
      const Tokens tokens = LexLine(dialect_, lines[i].text, block);
      const Token* label = nullptr;
      const std::size_t head = SplitLabel(tokens, label);
      const Directive directive = HeadDirective(tokens, head);
      if (opens(directive)) ++depth;
      if (closes(directive) && --depth == 0) return i;
    }
    return end;
  }

  static bool OpensMacro(Directive d) { return d == Directive::Macro; }
  static bool ClosesMacro(Directive d) { return d == Directive::Endm; }
  static bool OpensRepeat(Directive d) { return d == Directive::Rept || d == Directive::Dup; }
  static bool ClosesRepeat(Directive d) {
    return d == Directive::Endr || d == Directive::Edup || d == Directive::Endm;
  }
  static bool OpensAnyBlock(Directive d) { return OpensMacro(d) || OpensRepeat(d); }

  // The name comes from the label ("name MACRO a, b") or from the first word after MACRO ("MACRO
  // name, a, b"). Every word token after the name becomes a parameter.
  std::size_t DefineMacro(const Lines& lines, std::size_t open, std::size_t end,
                          const Tokens& tokens, const Token* label, std::size_t head) {
    // pasmo ends REPT with ENDM too, so its blocks nest across both kinds.
    const std::size_t close = dialect_ == Dialect::Pasmo
                                  ? BlockEnd(lines, open, end, OpensAnyBlock, ClosesMacro)
                                  : BlockEnd(lines, open, end, OpensMacro, ClosesMacro);
    if (close == end) {
      Error(DialectMessage(DialectText::MacroWithoutEnd));
      stopped_ = true;
      return end;
    }
    Macro macro;
    macro.where = where_;
    std::size_t pos = head + 1;
    if (label != nullptr) {
      macro.name = std::string(label->text);
    } else if (tokens[pos].kind == TokenKind::Word) {
      macro.name = std::string(tokens[pos].text);
      ++pos;
      if (tokens[pos].kind == TokenKind::Comma) ++pos;
    } else {
      Error(DialectMessage(DialectText::LabelRequired, {"MACRO"}));
      return close;
    }
    for (; tokens[pos].kind != TokenKind::End; ++pos) {
      if (tokens[pos].kind == TokenKind::Word) macro.parameters.emplace_back(tokens[pos].text);
    }
    // The body copies the Line entries between the opening and closing lines. Their text views
    // still point into the file's text.
    macro.body.assign(lines.begin() + static_cast<std::ptrdiff_t>(open + 1),
                      lines.begin() + static_cast<std::ptrdiff_t>(close));
    // A macro defined again under the same name replaces the earlier one.
    macros_[macro.name] = std::move(macro);
    return close;
  }

  // The block is found before the count is evaluated. On a count error, the returned close still
  // skips the body.
  std::size_t Repeat(const Lines& lines, std::size_t open, std::size_t end, const Tokens& tokens,
                     std::size_t pos) {
    const std::size_t close = dialect_ == Dialect::Pasmo
                                  ? BlockEnd(lines, open, end, OpensAnyBlock, ClosesRepeat)
                                  : BlockEnd(lines, open, end, OpensRepeat, ClosesRepeat);
    if (close == end) {
      Error(DialectMessage(DialectText::RepeatWithoutEnd, {tokens[pos - 1].text}));
      stopped_ = true;
      return end;
    }
    std::size_t at = pos;
    const ExpressionResult count = EvaluateExpression(dialect_, tokens, at, *this);
    if (!count.error.empty()) {
      Error(count.error);
      return close;
    }
    // Counts from 0 to MaxRepeatCount are allowed. A count of 0 walks nothing.
    if (count.value.value < 0 || count.value.value > MaxRepeatCount) {
      Error(DialectMessage(DialectText::RepeatTooMany, {std::to_string(count.value.value)}));
      return close;
    }
    // While expansion_ is nonzero, the listing records made are marked as coming from an
    // expansion.
    ++expansion_;
    for (std::int64_t k = 0; k < count.value.value && !stopped_ && !ended_; ++k) {
      Walk(lines, open + 1, close);
    }
    --expansion_;
    // Nested walks overwrite line_, so it is set back to the REPT line, which the caller's tokens
    // index.
    line_ = lines[open].text;
    return close;
  }

  // Statements of a line from `pos` on, separated by colons.
  void Statements(const Tokens& tokens, const Token* label, std::size_t pos, Directive directive) {
    if (label != nullptr) {
      const bool assignment = tokens[pos].kind == TokenKind::Operator && tokens[pos].text == "=";
      if (directive == Directive::Equ || directive == Directive::Defl || assignment) {
        Assign(*label, tokens, pos + 1, directive != Directive::Equ);
        return;
      }
      if (label->kind == TokenKind::Number) {
        a_.symbols_.SetTemporary(label->value, here_);
      } else {
        DefineLabel(*label, here_, false);
      }
    }
    while (tokens[pos].kind != TokenKind::End && !stopped_ && !ended_) {
      const std::size_t next = Statement(tokens, pos);
      pos = next;
      // After each statement there must be a colon, which leads to the next statement, or the end
      // of the line. Anything else is reported once and ends the line.
      if (tokens[pos].kind == TokenKind::Colon) {
        ++pos;
      } else if (tokens[pos].kind != TokenKind::End) {
        Error(DialectMessage(DialectText::ExtraText, {tokens[pos].text}));
        return;
      }
    }
  }

  // Only a global label that cannot be redefined moves lastGlobal_, so later locals attach to it.
  // A duplicate is reported with the file and line where it was first defined.
  void DefineLabel(const Token& label, std::int64_t value, bool redefinable) {
    const std::string_view written = label.text;
    const std::string full = FullName(written, true);
    const bool local = (dialect_ == Dialect::Sjasmplus && !written.empty() && written[0] == '.') ||
                       (dialect_ == Dialect::Pasmo && a_.options_.autoLocals && !written.empty() &&
                        written[0] == '_');
    if (!local && !redefinable) lastGlobal_ = full;
    // sjasmplus takes a label named like a register (b db 1); where a register fits, the
    // register is meant.
    if (IsWordOperator(dialect_, written) ||
        (dialect_ == Dialect::Pasmo && Z80NameOf(dialect_, written) != Z80Name::None)) {
      Error(DialectMessage(DialectText::ExpressionSyntax, {written}));
      return;
    }
    SourceLocation first;
    if (a_.symbols_.Set(full, value, where_, redefinable, first) ==
        DialectSymbols::Define::Duplicate) {
      Error(DialectMessage(DialectText::DuplicateLabel,
                           {full, a_.fileNames_[static_cast<std::size_t>(first.file)] + ":" +
                                      std::to_string(first.line)}));
    }
  }

  void Assign(const Token& label, const Tokens& tokens, std::size_t pos, bool redefinable) {
    // statementStart_ is reset, so a $ in the assigned expression means the current address.
    statementStart_ = here_;
    std::size_t at = pos;
    const ExpressionResult result = EvaluateExpression(dialect_, tokens, at, *this);
    if (!result.error.empty()) {
      Error(result.error);
      return;
    }
    ExpectEnd(tokens, at);
    DefineLabel(label, result.value.value, redefinable);
  }

  bool ExpectEnd(const Tokens& tokens, std::size_t pos) {
    if (tokens[pos].kind == TokenKind::End || tokens[pos].kind == TokenKind::Colon) return true;
    Error(DialectMessage(DialectText::ExtraText, {tokens[pos].text}));
    return false;
  }

  // One statement from pos; returns where it ends (a colon or the end).
  std::size_t Statement(const Tokens& tokens, std::size_t pos) {
    // A sjasmplus ".N" head, such as ".3 nop", runs the statement after it N times, capped at
    // MaxRepeatCount. Each run reparses from the same token.
    statementStart_ = here_;
    const Token& head = tokens[pos];
    if (head.kind != TokenKind::Word) {
      Error(DialectMessage(DialectText::UnknownStatement, {head.text}));
      return StatementEnd(tokens, pos);
    }
    // sjasmplus's .N prefix repeats the statement N times.
    if (dialect_ == Dialect::Sjasmplus && head.text.size() > 1 && head.text[0] == '.' &&
        head.text.find_first_not_of("0123456789", 1) == std::string_view::npos) {
      const std::int64_t count = std::stoll(std::string(head.text.substr(1)));
      std::size_t after = pos + 1;
      for (std::int64_t k = 0; k < count && k < MaxRepeatCount; ++k)
        after = Statement(tokens, pos + 1);
      return after;
    }
    const Directive directive = FindDirective(head.text);
    // A directive parses its own operands and returns where its statement ends.
    if (directive != Directive::None) return RunDirective(directive, tokens, pos + 1);
    if (const auto macro = macros_.find(std::string(head.text)); macro != macros_.end()) {
      Expand(macro->second, tokens, pos + 1);
      return StatementEnd(tokens, pos);
    }
    return Instruction(tokens, pos);
  }

  // A colon at bracket depth zero ends the statement, except the first colon after a '?', which is
  // taken as the ternary separator. For example, in "ld a, x ? 1 : 2 : nop" the statement ends at
  // the second colon.
  std::size_t StatementEnd(const Tokens& tokens, std::size_t pos) const {
    int depth = 0;
    bool ternary = false;
    for (; tokens[pos].kind != TokenKind::End; ++pos) {
      const Token& token = tokens[pos];
      if (token.kind == TokenKind::Open || token.kind == TokenKind::OpenSquare) ++depth;
      if (token.kind == TokenKind::Close || token.kind == TokenKind::CloseSquare) --depth;
      if (token.kind == TokenKind::Operator && token.text == "?") ternary = true;
      if (token.kind == TokenKind::Colon && depth <= 0) {
        if (!ternary) return pos;
        ternary = false;
      }
    }
    return pos;
  }

  // The operands of a statement: [first, last) token ranges split at commas outside brackets.
  std::vector<std::pair<std::size_t, std::size_t>> Operands(const Tokens& tokens, std::size_t pos,
                                                            std::size_t end) const {
    // No tokens give no ranges. For example, "(ix+1), a" gives two ranges, and a trailing comma
    // gives an empty last range, which Value reports as a missing expression.
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    if (pos >= end) return ranges;
    int depth = 0;
    std::size_t start = pos;
    for (std::size_t i = pos; i < end; ++i) {
      const TokenKind kind = tokens[i].kind;
      if (kind == TokenKind::Open || kind == TokenKind::OpenSquare) ++depth;
      if (kind == TokenKind::Close || kind == TokenKind::CloseSquare) --depth;
      if (kind == TokenKind::Comma && depth == 0) {
        ranges.push_back({start, i});
        start = i + 1;
      }
    }
    ranges.push_back({start, end});
    return ranges;
  }

  // Evaluates tokens [first, last) as one expression.
  std::optional<ExpressionValue> Value(const Tokens& tokens, std::size_t first, std::size_t last) {
    // The expression must use up the whole range. Leftover tokens are reported as extra text.
    if (first >= last) {
      Error(DialectMessage(DialectText::ExpressionMissing));
      return std::nullopt;
    }
    std::size_t at = first;
    const ExpressionResult result = EvaluateExpression(dialect_, tokens, at, *this);
    if (!result.error.empty()) {
      Error(result.error);
      return std::nullopt;
    }
    if (at != last) {
      Error(DialectMessage(DialectText::ExtraText, {tokens[at].text}));
      return std::nullopt;
    }
    return result.value;
  }

  // The checks run in order: a lone register or condition word; then a temporary reference, for
  // branches only; then a bracket that closes at the end of the range, giving (name), (IX±d) or
  // (expr); and otherwise a plain value. "(1)+(2)" is a plain value, because its first bracket
  // closes before the end.
  std::optional<Z80Operand> ParseOperand(const Tokens& tokens, std::size_t first, std::size_t last,
                                         bool branch) {
    Z80Operand operand;
    if (last - first == 1 && tokens[first].kind == TokenKind::Word) {
      const Z80Name name = Z80NameOf(dialect_, tokens[first].text);
      if (name != Z80Name::None) {
        operand.shape = OperandShape::Name;
        operand.name = name;
        return operand;
      }
    }
    if (branch && last - first == 1 && dialect_ == Dialect::Sjasmplus &&
        IsTemporaryReference(tokens[first])) {
      const std::string_view text = tokens[first].text;
      const std::int64_t number =
          std::stoll(std::string(text.substr(0, text.find_first_not_of("0123456789"))));
      // The second argument is true for a backward "b" reference. An unresolved reference is
      // recorded under its text as written, such as "1f".
      const ExpressionValue value = a_.symbols_.Temporary(number, AsciiUpper(text.back()) == 'B');
      if (!value.known) NoteUnknown(std::string(text));
      operand.value = value.value;
      operand.known = value.known;
      return operand;
    }
    const TokenKind open = tokens[first].kind;
    if ((open == TokenKind::Open || open == TokenKind::OpenSquare) &&
        MatchingClose(tokens, first) == last - 1) {
      const std::size_t inner = first + 1;
      const std::size_t innerEnd = last - 1;
      if (innerEnd - inner == 1 && tokens[inner].kind == TokenKind::Word) {
        const Z80Name name = Z80NameOf(dialect_, tokens[inner].text);
        if (name != Z80Name::None) {
          operand.shape = OperandShape::InName;
          operand.name = name;
          return operand;
        }
      }
      if (innerEnd - inner >= 2 && tokens[inner].kind == TokenKind::Word &&
          tokens[inner + 1].kind == TokenKind::Operator &&
          (tokens[inner + 1].text == "+" || tokens[inner + 1].text == "-")) {
        const Z80Name name = Z80NameOf(dialect_, tokens[inner].text);
        if (name == Z80Name::IX || name == Z80Name::IY) {
          // The value starts at the sign operator, so the sign is part of the displacement
          // expression.
          const auto value = Value(tokens, inner + 1, innerEnd);
          if (!value) return std::nullopt;
          operand.shape = OperandShape::Indexed;
          operand.name = name;
          // pasmo computes without sign, so (IX-3) comes as #FFFD.
          operand.value = dialect_ == Dialect::Pasmo && value->value >= 0x8000
                              ? value->value - 0x10000
                              : value->value;
          operand.known = value->known;
          return operand;
        }
      }
      const auto value = Value(tokens, inner, innerEnd);
      if (!value) return std::nullopt;
      operand.shape = OperandShape::Memory;
      operand.value = value->value;
      operand.known = value->known;
      return operand;
    }
    const auto value = Value(tokens, first, last);
    if (!value) return std::nullopt;
    operand.value = value->value;
    operand.known = value->known;
    return operand;
  }

  // The return value is the index of the bracket that brings the depth back to zero, or 0 when the
  // line ends first.
  static std::size_t MatchingClose(const Tokens& tokens, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; tokens[i].kind != TokenKind::End; ++i) {
      const TokenKind kind = tokens[i].kind;
      if (kind == TokenKind::Open || kind == TokenKind::OpenSquare) ++depth;
      if (kind == TokenKind::Close || kind == TokenKind::CloseSquare) {
        if (--depth == 0) return i;
      }
    }
    return 0;
  }

  std::size_t Instruction(const Tokens& tokens, std::size_t pos) {
    const std::string_view mnemonic = tokens[pos].text;
    const std::size_t end = StatementEnd(tokens, pos + 1);
    std::vector<Z80Operand> operands;
    const bool branch = IsBranch(mnemonic);
    for (const auto& [first, last] : Operands(tokens, pos + 1, end)) {
      const auto operand = ParseOperand(tokens, first, last, branch);
      // ParseOperand has already reported the failure, so the statement is abandoned without
      // emitting anything.
      if (!operand) return end;
      operands.push_back(*operand);
    }
    EncoderSettings settings;
    settings.dialect = dialect_;
    settings.fakes = a_.options_.fakes;
    // The encoder gets $ (here_), not the write address out_, so code assembled with a displaced $
    // encodes with that address.
    const auto encoded = EncodeZ80(settings, mnemonic, operands, static_cast<std::int32_t>(here_));
    if (!encoded) {
      Error(DialectMessage(DialectText::UnknownStatement, {mnemonic}));
      return end;
    }
    // Warnings are reported even when the encoding then fails with an error.
    for (const std::string& warning : encoded->warnings) Warn(warning);
    if (!encoded->error.empty()) {
      Error(encoded->error);
      return end;
    }
    Emit(encoded->bytes);
    return end;
  }

 public:
  // Directives reach the pass through these (DialectDirectives.cpp).
  void Emit(const std::vector<std::uint8_t>& bytes) {
    for (const std::uint8_t byte : bytes) EmitByte(byte);
  }
  void EmitByte(std::uint8_t byte) {
    // Past #FFFF the pass stops: a DS or a repetition would otherwise go on writing nowhere.
    if (out_ > 0xFFFF) {
      Error(DialectMessage(DialectText::AddressOverflow, {Hex4(out_)}));
      stopped_ = true;
      return;
    }
    if (static_cast<std::int64_t>(memory().raw().size()) >= a_.options_.outputBudget) {
      Error(
          DialectMessage(DialectText::OutputTooLarge, {std::to_string(a_.options_.outputBudget)}));
      stopped_ = true;
      return;
    }
    // The byte goes to out_, and then $ and the write address both move on by one.
    memory().Write(static_cast<std::uint16_t>(out_), byte);
    ++out_;
    ++here_;
  }
  // Skip moves $ and the write address together without writing. An address past #FFFF is caught
  // only by the next EmitByte.
  void Skip(std::int64_t count) {
    out_ += count;
    here_ += count;
  }

 private:
  std::size_t RunDirective(Directive directive, const Tokens& tokens, std::size_t pos);
  void Expand(const Macro& macro, const Tokens& tokens, std::size_t pos);
  void Include(const Tokens& tokens, std::size_t pos);
  std::optional<std::string> FileName(const Tokens& tokens, std::size_t& pos);
  std::size_t Data(const Tokens& tokens, std::size_t pos, int width, Directive directive);
  std::size_t Display(const Tokens& tokens, std::size_t pos);
  std::size_t Save(Directive directive, const Tokens& tokens, std::size_t pos);
  void EndOutput();

  DialectAssembler& a_;
  Dialect dialect_;
  std::string_view line_;  // the line being assembled, which tokens' columns index
  int slot_ = 3;
  // An open OUTPUT: the save it fills and where its bytes start in the bytes made.
  std::optional<std::size_t> outputSave_;
  std::size_t outputFrom_ = 0;
  std::vector<int> includeStack_;
  SourceLocation where_;
  std::int64_t here_ = 0;  // $, which DISP moves
  std::int64_t out_ = 0;   // where the bytes go
  // This is the $ that Here returns, set at the start of each line, each statement and each
  // assignment.
  std::int64_t statementStart_ = 0;
  bool displaced_ = false;
  // stopped_ is set on fatal errors, such as the line or output budget or an unclosed block. Every
  // walk, repeat and statement loop checks it and stops.
  bool stopped_ = false;
  bool ended_ = false;
  bool blockComment_ = false;
  // expansion_ is the number of repetitions currently being walked. It marks listing records as
  // expanded.
  int expansion_ = 0;
  int macroDepth_ = 0;
  int includeDepth_ = 0;
  int defineDepth_ = 0;
  int expansionCount_ = 0;
  std::int64_t lineCount_ = 0;
  std::string lastGlobal_;
  std::string module_;
  // procLocals_ holds the pasmo scopes, innermost last, each mapping a name as written to its full
  // name.
  std::vector<std::unordered_map<std::string, std::string>> procLocals_;
  std::vector<std::string> macroLocals_;  // sjasmplus: the prefix of each open expansion
  std::unordered_map<std::string, std::string> defines_;
  std::unordered_map<std::string, Macro> macros_;
  struct Unknown {
    std::string name;
    SourceLocation where;
    std::size_t before;  // how many messages the pass had written when it was read
  };
  std::vector<Unknown> unknown_;
  // unknownNames_ holds the names already in unknown_, so each undefined symbol is noted once per
  // pass.
  std::unordered_set<std::string> unknownNames_;
  std::deque<std::string> expansions_;
  // tokenBuffers_ holds one token buffer per walk depth. It is a deque, so references held by
  // outer walks survive growth.
  std::deque<Tokens> tokenBuffers_;
  int walkDepth_ = 0;
  std::deque<Lines> expandedLines_;
};
