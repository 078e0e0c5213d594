#pragma once
// Expressions of the pasmo and sjasmplus dialects, with each peer's operators, precedence and
// arithmetic: pasmo computes in 16 bits without sign, sjasmplus in 32 bits with sign.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "DialectLexer.h"

struct ExpressionValue {
  std::int64_t value = 0;
  // False while a symbol it names has no value yet in this pass.
  bool known = true;
};

// What an expression reads from the assembly around it.
class ExpressionContext {
 public:
  virtual ~ExpressionContext() = default;
  // A symbol's value; known = false while it has none yet. `name` is as written.
  virtual ExpressionValue Symbol(std::string_view name) = 0;
  // $: the address of the statement being assembled.
  virtual std::int64_t Here() = 0;
};

struct ExpressionResult {
  ExpressionValue value;
  std::string error;  // Windows-1251; empty when the expression was read
};

// Reads one expression from tokens[pos] on and leaves pos at the first token after it (a
// comma, a closing parenthesis, a colon or the end).
ExpressionResult EvaluateExpression(Dialect dialect, const Tokens& tokens, std::size_t& pos,
                                    ExpressionContext& context);

// Whether the word (any letter case) is one of the dialect's word operators (MOD, SHL, HIGH...):
// such a word is never a symbol.
bool IsWordOperator(Dialect dialect, std::string_view word);
