/*
 * Splits one source line into tokens for the pasmo or sjasmplus dialect. LexLine walks the
 * characters once, skips blanks and comments, and picks each token's kind by its first character;
 * numbers are read through NumberValue and ParseDigits into token.value. Whether % or & starts a
 * number depends on the tokens already read, through EndsValue. The caller keeps inBlockComment
 * between lines so a sjasmplus block comment can span them. StringBytes later turns a String
 * token's text into bytes, applying escapes only between double quotes.
 */
#include "DialectLexer.h"

#include <cctype>

#include "DialectDirectives.h"
#include "DialectExpression.h"
#include "Z80Encoder.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// ASCII only, as both peers read names and numbers; no locale is asked.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsNameStart(char c) { return IsLetter(c) || c == '_' || c == '.' || c == '@'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

int DigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  // 99 is above any base used here (at most 16), so ParseDigits rejects any character that is no
  // digit.
  return 99;
}

// The digits in `base`, or -1 when one is not a digit of it (or there are none). Values wrap
// at 64 bits; the evaluator cuts them to the dialect's width.
std::int64_t ParseDigits(std::string_view digits, int base) {
  if (digits.empty()) return -1;
  std::uint64_t value = 0;
  for (const char c : digits) {
    // Underscores and apostrophes are separators and skipped, so 1_000 reads as 1000; a run made
    // only of separators gives 0, not -1.
    if (c == '_' || c == '\'') continue;
    const int digit = DigitValue(c);
    if (digit >= base) return -1;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
  }
  // The top bit is masked off so a wrapped value never turns negative and is never mistaken for
  // the -1 failure.
  return static_cast<std::int64_t>(value & 0x7FFFFFFFFFFFFFFF);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// A run of letters and digits that starts with a digit: 255, 0FFh, 0xFF, 0b101, 101b, 17q.
std::int64_t NumberValue(Dialect dialect, std::string_view text) {
  // `text` is never empty: LexLine calls this only for a run that starts with a digit.
  const char last = Lower(text.back());
  if (text.size() > 2 && text[0] == '0' && Lower(text[1]) == 'x') {
    return ParseDigits(text.substr(2), 16);
  }
  if (last == 'h') return ParseDigits(text.substr(0, text.size() - 1), 16);
  // A trailing b means binary only when every digit before it is 0 or 1: 101b gives 5, while 12b
  // falls through to the decimal read, which fails on the b.
  if (last == 'b') {
    const std::int64_t binary = ParseDigits(text.substr(0, text.size() - 1), 2);
    if (binary >= 0) return binary;
  }
  // Tested after the suffixes, so 0b1h is still the hex number 177; in pasmo 0b101 reaches the
  // decimal read and fails.
  if (dialect == Dialect::Sjasmplus && text.size() > 2 && text[0] == '0' && Lower(text[1]) == 'b') {
    return ParseDigits(text.substr(2), 2);
  }
  if (last == 'q' || last == 'o') return ParseDigits(text.substr(0, text.size() - 1), 8);
  if (last == 'd') return ParseDigits(text.substr(0, text.size() - 1), 10);
  return ParseDigits(text, 10);
}

// After these a % or & is an operator; elsewhere it starts a number. A mnemonic, a directive
// or a word operator is no value: `and %0111` and `db &FF` are numbers in both peers.
bool EndsValue(Dialect dialect, const Tokens& tokens) {
  // No token yet means the start of the line, where % or & can only begin a number.
  if (tokens.empty()) return false;
  switch (tokens.back().kind) {
    case TokenKind::Word: {
      const std::string_view word = tokens.back().text;
      // Any other word is taken for a symbol, so in `x %1` the % is the remainder operator.
      return !IsZ80Mnemonic(dialect, word) && FindDirective(word) == Directive::None &&
             !IsWordOperator(dialect, word);
    }
    case TokenKind::Number:
    case TokenKind::String:
    case TokenKind::Dollar:
    case TokenKind::Close:
    case TokenKind::CloseSquare:
      return true;
    default:
      return false;
  }
}

// LexLine compares these with the two characters at an operator's start; a match widens the
// one-character token.
constexpr std::string_view TwoCharacterOperators[] = {
    "<<", ">>", "<=", ">=", "==", "!=", "<>", "&&", "||"};

// Whether a character may continue a name.
bool IsNameCharacter(char c) {
  // !, # and ? may continue a name but never start one.
  return IsNameStart(c) || IsDigit(c) || c == '!' || c == '#' || c == '?';
}

}  // namespace

Tokens LexLine(Dialect dialect, std::string_view line, bool& inBlockComment) {
  Tokens tokens;
  LexLine(dialect, line, inBlockComment, tokens);
  return tokens;
}

void LexLine(Dialect dialect, std::string_view line, bool& inBlockComment, Tokens& tokens) {
  // Token texts are views into `line`, so the line's storage must outlive the tokens.
  tokens.clear();
  std::size_t i = 0;
  const std::size_t n = line.size();
  // Set by blanks or a finished block comment, and read into the next token's spaceBefore.
  bool space = false;
  while (i < n) {
    if (inBlockComment) {
      const std::size_t end = line.find("*/", i);
      if (end == std::string_view::npos) break;
      inBlockComment = false;
      i = end + 2;
      space = true;
      continue;
    }
    const char c = line[i];
    if (IsBlank(c) || c == '\r' || c == '\n') {
      ++i;
      space = true;
      continue;
    }
    if (c == ';') break;
    if (dialect == Dialect::Sjasmplus && c == '/' && i + 1 < n && line[i + 1] == '/') break;
    if (dialect == Dialect::Sjasmplus && c == '/' && i + 1 < n && line[i + 1] == '*') {
      inBlockComment = true;
      i += 2;
      continue;
    }
    Token token;
    token.column = static_cast<std::uint32_t>(i);
    token.spaceBefore = space;
    space = false;
    const std::size_t start = i;
    // The run takes every letter, digit and underscore, so 0FFh and 17q are one token; a -1 from
    // NumberValue marks it Bad.
    if (IsDigit(c)) {
      while (i < n && (IsLetter(line[i]) || IsDigit(line[i]) || line[i] == '_')) ++i;
      token.kind = TokenKind::Number;
      token.text = line.substr(start, i - start);
      token.value = NumberValue(dialect, token.text);
      if (token.value < 0) token.kind = TokenKind::Bad;
    } else if ((c == '#' || c == '$') && i + 1 < n && IsHexDigit(line[i + 1])) {
      ++i;
      while (i < n && (IsHexDigit(line[i]) || line[i] == '_')) ++i;
      token.kind = TokenKind::Number;
      token.text = line.substr(start, i - start);
      token.value = ParseDigits(token.text.substr(1), 16);
      // $ABCDEFG would be a name in a peer; a run longer than hex is refused.
      if (i < n && IsNameCharacter(line[i])) token.kind = TokenKind::Bad;
    } else if (c == '%' && !EndsValue(dialect, tokens) && i + 1 < n &&
               (line[i + 1] == '0' || line[i + 1] == '1')) {
      // % is a binary prefix only when no value precedes it and a 0 or 1 follows: `db %101` gives
      // 5.
      ++i;
      while (i < n && (line[i] == '0' || line[i] == '1' || line[i] == '_')) ++i;
      token.kind = TokenKind::Number;
      token.text = line.substr(start, i - start);
      token.value = ParseDigits(token.text.substr(1), 2);
    } else if (c == '&' && dialect == Dialect::Pasmo && !EndsValue(dialect, tokens) && i + 1 < n &&
               IsHexDigit(line[i + 1])) {
      // & is a hex prefix in pasmo only, under the same rule as %: `db &FF` gives 255; in
      // sjasmplus & always reaches the operator switch.
      ++i;
      while (i < n && IsHexDigit(line[i])) ++i;
      token.kind = TokenKind::Number;
      token.text = line.substr(start, i - start);
      token.value = ParseDigits(token.text.substr(1), 16);
    } else if (c == '$') {
      ++i;
      token.kind = TokenKind::Dollar;
      token.text = line.substr(start, 1);
      // $$ becomes one Word token, not two Dollars.
      if (i < n && line[i] == '$') {
        ++i;
        token.kind = TokenKind::Word;
        token.text = line.substr(start, 2);
      }
    } else if (IsNameStart(c)) {
      ++i;
      while (i < n && IsNameCharacter(line[i])) ++i;
      // AF' is one name; elsewhere a quote starts a character constant.
      if (i < n && line[i] == '\'' && i - start == 2 && Lower(line[start]) == 'a' &&
          Lower(line[start + 1]) == 'f') {
        ++i;
      }
      token.kind = TokenKind::Word;
      token.text = line.substr(start, i - start);
    } else if (c == '"' || c == '\'') {
      ++i;
      // Only in double quotes does a backslash escape the next character, so \" does not end the
      // string; in single quotes a backslash is plain.
      const bool escapes = c == '"';
      while (i < n && line[i] != c) {
        if (escapes && line[i] == '\\' && i + 1 < n) ++i;
        ++i;
      }
      // No closing quote: the rest of the line becomes one Bad token, and the loop ends because i
      // has reached n.
      if (i >= n) {
        token.kind = TokenKind::Bad;
        token.text = line.substr(start);
      } else {
        token.kind = TokenKind::String;
        token.quote = c;
        // The text drops both quotes; `quote` records which one was used.
        token.text = line.substr(start + 1, i - start - 1);
        ++i;
      }
    } else {
      token.text = line.substr(i, 1);
      ++i;
      switch (c) {
        case ',':
          token.kind = TokenKind::Comma;
          break;
        case ':':
          token.kind = TokenKind::Colon;
          break;
        case '(':
          token.kind = TokenKind::Open;
          break;
        case ')':
          token.kind = TokenKind::Close;
          break;
        case '[':
          token.kind = TokenKind::OpenSquare;
          break;
        case ']':
          token.kind = TokenKind::CloseSquare;
          break;
        case '+':
        case '-':
        case '*':
        case '/':
        case '%':
        case '<':
        case '>':
        case '=':
        case '!':
        case '&':
        case '|':
        case '^':
        case '~':
        case '?':
          token.kind = TokenKind::Operator;
          for (const std::string_view two : TwoCharacterOperators) {
            // At the line's end substr gives a single character, which matches no pair.
            if (line.substr(start, 2) == two) {
              token.text = two;
              i = start + 2;
              break;
            }
          }
          break;
        default:
          // Any character not handled above makes a one-character Bad token.
          token.kind = TokenKind::Bad;
          break;
      }
    }
    tokens.push_back(token);
  }
  // Every list ends with this End token at the line's length, even a blank or all-comment line, so
  // a reader can always look one token ahead.
  Token end;
  end.column = static_cast<std::uint32_t>(n);
  tokens.push_back(end);
}

// Copies the text, replacing each recognised escape with its byte; an unrecognised escape keeps
// both the backslash and the character.
std::string StringBytes(Dialect dialect, const Token& token) {
  // Both peers read escapes between double quotes only.
  const bool escapes = token.quote == '"';
  std::string bytes;
  const std::string_view text = token.text;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // A backslash as the last character has nothing to escape and is kept as is.
    if (escapes && c == '\\' && i + 1 < text.size()) {
      const char e = text[++i];
      switch (Lower(e)) {
        case 'n':
          c = '\n';
          break;
        case 'r':
          c = '\r';
          break;
        case 't':
          c = '\t';
          break;
        case 'a':
          c = 7;
          break;
        case 'b':
          c = 8;
          break;
        case 'e':
          c = 27;
          break;
        case 'f':
          c = 12;
          break;
        case 'v':
          c = 11;
          break;
        case '0':
          c = 0;
          break;
        case 'x':
          // \x with hex digits is pasmo only and reads at most two: \x41B gives the byte 0x41,
          // then B. In sjasmplus, or with no digit, the backslash and the x are both kept.
          if (dialect == Dialect::Pasmo && i + 1 < text.size() && IsHexDigit(text[i + 1])) {
            int value = 0;
            int count = 0;
            while (i + 1 < text.size() && IsHexDigit(text[i + 1]) && count < 2) {
              value = value * 16 + DigitValue(text[++i]);
              ++count;
            }
            c = static_cast<char>(value);
            break;
          }
          bytes += '\\';
          c = e;
          break;
        // These stand for themselves without the backslash.
        case '\\':
        case '"':
        case '\'':
        case '?':
          c = e;
          break;
        default:
          bytes += '\\';
          c = e;
          break;
      }
    }
    bytes += c;
  }
  return bytes;
}
