/*
 * Colours one line of pasmo or sjasmplus source: ClassifyDialectLine lexes it and walks the tokens
 * with a flag for whether a statement starts at the current one, adding a span per token it
 * classes and treating any text between tokens as comment. Begin and End find a token's place in
 * the line from its text view, adding back the quotes a String token's text lacks. The caller's
 * inBlockComment carries sjasmplus block comments from line to line.
 */
#include "DialectSourceClasses.h"

#include <cctype>

#include "DialectDirectives.h"
#include "DialectLexer.h"
#include "Z80Encoder.h"
#include "Z80Operand.h"

namespace {

std::size_t Begin(std::string_view line, const Token& token) {
  // The subtraction works because the lexer's text views point into this same line; a token with a
  // quote starts one character before its text.
  return static_cast<std::size_t>(token.text.data() - line.data()) - (token.quote != 0 ? 1 : 0);
}

std::size_t End(std::string_view line, const Token& token) {
  return Begin(line, token) + token.text.size() + (token.quote != 0 ? 2 : 0);
}

bool IsStatement(Dialect dialect, std::string_view word) {
  return IsZ80Mnemonic(dialect, word) || FindDirective(word) != Directive::None;
}

// sjasmplus's 1b and 1f name the temporary label 1 behind or ahead: no malformed number.
bool IsTemporaryReference(const Token& token) {
  // Only a Bad token is tested, such as 2b or 1f; 1b itself lexes as the binary number 1.
  const std::string_view text = token.text;
  if (text.size() < 2) return false;
  const char last = static_cast<char>(std::tolower(static_cast<unsigned char>(text.back())));
  if (last != 'b' && last != 'f') return false;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

// A following =, EQU, DEFL or MACRO makes the word before it a label, even when indented.
bool IsDefinitionWord(const Token& token) {
  if (token.kind == TokenKind::Operator) return token.text == "=";
  if (token.kind != TokenKind::Word) return false;
  const Directive directive = FindDirective(token.text);
  return directive == Directive::Equ || directive == Directive::Defl ||
         directive == Directive::Macro;
}

void Add(std::vector<SourceSpan>& spans, std::size_t begin, std::size_t end, SourceClass kind) {
  if (end > begin) spans.push_back({begin, end - begin, kind});
}

}  // namespace

void ClassifyDialectLine(Dialect dialect, std::string_view line, bool& inBlockComment,
                         std::vector<SourceSpan>& spans) {
  spans.clear();
  const Tokens tokens = LexLine(dialect, line, inBlockComment);
  // The lexer skips only blanks and comments, so any other text between tokens is a comment.
  const auto comments = [&](std::size_t from, std::size_t to) {
    while (from < to && (line[from] == ' ' || line[from] == '\t')) ++from;
    while (to > from && (line[to - 1] == ' ' || line[to - 1] == '\t' || line[to - 1] == '\r')) {
      --to;
    }
    Add(spans, from, to, SourceClass::Comment);
  };
  // End of the last token handled, so the gap up to the next token can be taken as comment.
  std::size_t done = 0;
  bool statementStart = true;
  bool afterMacro = false;
  // Stopping one short skips the final End token and keeps `next` valid.
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    const Token& token = tokens[i];
    const Token& next = tokens[i + 1];
    const std::size_t begin = Begin(line, token);
    comments(done, begin);
    done = End(line, token);
    const bool colonFollows = next.kind == TokenKind::Colon && !next.spaceBefore;
    bool start = statementStart;
    statementStart = false;
    switch (token.kind) {
      case TokenKind::Word: {
        if (afterMacro) {
          Add(spans, begin, done, SourceClass::Label);
          afterMacro = false;
        } else if (start &&
                   ((colonFollows && (begin == 0 || !IsStatement(dialect, token.text))) ||
                    (begin == 0 && !IsStatement(dialect, token.text)) || IsDefinitionWord(next))) {
          // A first word is a label when a colon touches it (always at column 0, elsewhere if it
          // is no mnemonic or directive), when it starts the line and is no statement, or when a
          // definition word follows; after a label without a colon, the next word still starts the
          // statement.
          Add(spans, begin, done, SourceClass::Label);
          statementStart = !colonFollows;
        } else if (start && FindDirective(token.text) != Directive::None) {
          Add(spans, begin, done, SourceClass::Directive);
          // The word after MACRO is the macro's name and is marked as a label.
          afterMacro = FindDirective(token.text) == Directive::Macro;
        } else if (start) {
          Add(spans, begin, done, SourceClass::Mnemonic);
        } else if (Z80NameOf(dialect, token.text) != Z80Name::None) {
          Add(spans, begin, done, SourceClass::Register);
        } else if (FindDirective(token.text) != Directive::None) {
          // EQU, MACRO or DEFL after a label.
          Add(spans, begin, done, SourceClass::Directive);
          afterMacro = FindDirective(token.text) == Directive::Macro;
        }
        break;
      }
      case TokenKind::Number:
        // A number right before a colon at a statement's start is a temporary label such as 1:.
        Add(spans, begin, done, start && colonFollows ? SourceClass::Label : SourceClass::Number);
        break;
      case TokenKind::String:
        Add(spans, begin, done, SourceClass::String);
        break;
      case TokenKind::Bad:
        if (!IsTemporaryReference(token)) Add(spans, begin, done, SourceClass::Rejected);
        break;
      case TokenKind::Colon:
        // A label's colon, or one between statements.
        statementStart = true;
        break;
      default:
        break;
    }
  }
  // Text after the last token, such as a ; comment, becomes one comment span, with blanks and a
  // trailing CR trimmed.
  comments(done, line.size());
}
