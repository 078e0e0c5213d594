#pragma once
// The tokens of one source line of the pasmo and sjasmplus dialects. Numbers are read in every
// form the dialect knows; a word and a string keep their text as a view into the line.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Dialect.h"

enum class TokenKind : std::uint8_t {
  End,
  Word,      // a name: label, mnemonic, directive, register, word operator
  Number,    // value
  String,    // text between the quotes, escapes not yet applied; quote is ' or "
  Dollar,    // $ alone: the current address
  Operator,  // + - * / % << >> < > <= >= = == != <> & | ^ ~ ! && || ? and the like
  Comma,
  Colon,
  Open,         // (
  Close,        // )
  OpenSquare,   // [
  CloseSquare,  // ]
  Bad,          // a character no token starts with, or a malformed number or string
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::string_view text;  // as written (a string's without its quotes)
  std::int64_t value = 0;
  char quote = 0;
  // Where the token starts in the line, and whether blank space stands before it.
  std::uint32_t column = 0;
  bool spaceBefore = false;
};

using Tokens = std::vector<Token>;

// The line's tokens up to its comment, ending with one End token. A line that starts a block
// comment /* (sjasmplus) sets `inBlockComment` for the next lines until */ ends it.
Tokens LexLine(Dialect dialect, std::string_view line, bool& inBlockComment);
// The same into `tokens`, whose storage is reused.
void LexLine(Dialect dialect, std::string_view line, bool& inBlockComment, Tokens& tokens);

// The bytes a string token stands for, with the dialect's escapes applied.
std::string StringBytes(Dialect dialect, const Token& token);
