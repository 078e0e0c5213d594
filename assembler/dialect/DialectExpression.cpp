/*
 * Evaluates one assembler expression for sjasmplus or pasmo by descending through a per-dialect
 * table of operator levels, lowest precedence first, down to numbers, symbols, character constants
 * and brackets. The Evaluator advances the caller's token index, so on return the index points
 * just past the expression. Every intermediate value is cut to the dialect's width: 16 bits
 * unsigned for pasmo, 32 bits signed otherwise. An unknown symbol does not fail the expression; it
 * only marks the result as unknown. Only the first error is kept. IsWordOperator tells operator
 * words apart from symbol names.
 */
#include "DialectExpression.h"

#include <array>
#include <optional>
#include <span>

#include "DialectTexts.h"
#include "DialectWords.h"

namespace {

// None means that no operator of the current level is at the token, which ends Binary's loop.
enum class Op : std::uint8_t {
  None,
  BoolOr,
  BoolAnd,
  Or,
  Xor,
  And,
  Equal,
  NotEqual,
  Less,
  LessEqual,
  Greater,
  GreaterEqual,
  ShiftLeft,
  ShiftRight,
  Add,
  Subtract,
  Multiply,
  Divide,
  Modulo,
};

struct Spelling {
  std::string_view text;  // an operator, or a word in capitals
  Op op;
};

using Level = std::span<const Spelling>;

// clang-format off
constexpr Spelling BoolOrs[] = {{"||", Op::BoolOr}};
constexpr Spelling BoolAnds[] = {{"&&", Op::BoolAnd}};
// Each level lists every spelling it accepts. Symbols are matched exactly, and words are matched
// in any case.
constexpr Spelling Ors[] = {{"|", Op::Or}, {"OR", Op::Or}};
constexpr Spelling Xors[] = {{"^", Op::Xor}, {"XOR", Op::Xor}};
constexpr Spelling Ands[] = {{"&", Op::And}, {"AND", Op::And}};
constexpr Spelling Equalities[] = {{"=", Op::Equal}, {"==", Op::Equal}, {"!=", Op::NotEqual}};
constexpr Spelling Orders[] = {{"<", Op::Less}, {"<=", Op::LessEqual}, {">", Op::Greater},
                               {">=", Op::GreaterEqual}};
constexpr Spelling PasmoComparisons[] = {
    {"=", Op::Equal}, {"==", Op::Equal}, {"!=", Op::NotEqual}, {"<>", Op::NotEqual},
    {"<", Op::Less}, {"<=", Op::LessEqual}, {">", Op::Greater}, {">=", Op::GreaterEqual},
    {"EQ", Op::Equal}, {"NE", Op::NotEqual}, {"LT", Op::Less}, {"LE", Op::LessEqual},
    {"GT", Op::Greater}, {"GE", Op::GreaterEqual}};
constexpr Spelling Shifts[] = {{"<<", Op::ShiftLeft}, {">>", Op::ShiftRight},
                               {"SHL", Op::ShiftLeft}, {"SHR", Op::ShiftRight}};
constexpr Spelling Sums[] = {{"+", Op::Add}, {"-", Op::Subtract}};
constexpr Spelling Products[] = {{"*", Op::Multiply}, {"/", Op::Divide}, {"%", Op::Modulo},
                                 {"MOD", Op::Modulo}};
// pasmo multiplies, divides and shifts at one level.
constexpr Spelling PasmoProducts[] = {{"*", Op::Multiply}, {"/", Op::Divide}, {"%", Op::Modulo},
                                      {"MOD", Op::Modulo}, {"<<", Op::ShiftLeft},
                                      {">>", Op::ShiftRight}, {"SHL", Op::ShiftLeft},
                                      {"SHR", Op::ShiftRight}};

// Lowest first. sjasmplus follows C; in pasmo a prefix operator takes everything down to the
// comparisons (-1 = 1 is -(1 = 1)), so its prefix level stands above AND.
constexpr std::array<Level, 10> SjasmplusLevels = {
    Level(BoolOrs), Level(BoolAnds), Level(Ors), Level(Xors), Level(Ands),
    Level(Equalities), Level(Orders), Level(Shifts), Level(Sums), Level(Products)};
constexpr std::array<Level, 8> PasmoLevels = {
    Level(BoolOrs), Level(BoolAnds), Level(Ors), Level(Xors), Level(Ands),
    Level(PasmoComparisons), Level(Sums), Level(PasmoProducts)};
// 5 is the index of PasmoComparisons, so a prefix's operand takes everything from the comparisons
// up: -1 = 1 is -(1 = 1), which is -(-1) = 1.
constexpr std::size_t PasmoPrefixLevel = 5;
// clang-format on

constexpr std::string_view PrefixWords[] = {"NOT", "HIGH", "LOW"};
constexpr std::string_view OtherWords[] = {"MOD", "SHL", "SHR", "AND", "OR", "XOR"};
constexpr std::string_view PasmoComparisonWords[] = {"EQ", "NE", "LT", "LE", "GT", "GE"};

// Cuts a value to the dialect's arithmetic width.
std::int64_t DialectWidth(Dialect dialect, std::int64_t value) {
  if (dialect == Dialect::Pasmo) return value & 0xFFFF;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value & 0xFFFFFFFF));
}

// The value of a character constant as an expression reads it ('a', "ab" in sjasmplus).
bool CharacterValue(Dialect dialect, const Token& token, std::int64_t& value) {
  const std::string bytes = StringBytes(dialect, token);
  const std::size_t longest = dialect == Dialect::Pasmo ? 1 : 4;
  if (bytes.empty() || bytes.size() > longest) return false;
  value = 0;
  for (const char c : bytes) value = (value << 8) | static_cast<std::uint8_t>(c);
  return true;
}

// Each instance evaluates one expression. known_ and error_ collect state across the whole
// descent.
class Evaluator {
 public:
  Evaluator(Dialect dialect, const Tokens& tokens, std::size_t& pos, ExpressionContext& context)
      : dialect_(dialect), tokens_(tokens), pos_(pos), context_(context) {}

  // known_ is false if any symbol along the way was unknown; error_ holds the first failure, or
  // stays empty.
  ExpressionResult Run() {
    ExpressionResult result;
    std::int64_t value = Ternary();
    result.value = {Cut(value), known_};
    result.error = error_;
    return result;
  }

 private:
  std::span<const Level> Levels() const {
    return dialect_ == Dialect::Pasmo ? std::span<const Level>(PasmoLevels)
                                      : std::span<const Level>(SjasmplusLevels);
  }
  // For sjasmplus the prefix level equals the number of levels, so a prefix binds tightest: -1 = 1
  // is (-1) = 1, which is 0.
  std::size_t PrefixLevel() const {
    return dialect_ == Dialect::Pasmo ? PasmoPrefixLevel : Levels().size();
  }

  const Token& Peek() const { return tokens_[pos_]; }
  // Later failures are dropped, so the reported message is the first cause.
  void Fail(DialectText text, std::string_view inserted = {}) {
    if (error_.empty()) error_ = DialectMessage(text, {inserted});
  }
  std::int64_t Cut(std::int64_t value) const { return DialectWidth(dialect_, value); }

  // Only pasmo has ?:. Both branches are always evaluated, so an unknown symbol or an error in the
  // branch not taken still counts. Recursion makes the operator right-associative.
  std::int64_t Ternary() {
    const std::int64_t condition = Binary(0);
    if (dialect_ != Dialect::Pasmo || Peek().kind != TokenKind::Operator || Peek().text != "?") {
      return condition;
    }
    ++pos_;
    const std::int64_t yes = Ternary();
    if (Peek().kind != TokenKind::Colon) {
      Fail(DialectText::ExpressionSyntax, Peek().text);
      return 0;
    }
    ++pos_;
    const std::int64_t no = Ternary();
    return condition != 0 ? yes : no;
  }

  Op BinaryAt(std::size_t level) const {
    const Token& token = Peek();
    if (token.kind != TokenKind::Operator && token.kind != TokenKind::Word) return Op::None;
    for (const Spelling& spelling : Levels()[level]) {
      if (token.kind == TokenKind::Operator ? token.text == spelling.text
                                            : SameWord(token.text, spelling.text)) {
        return spelling.op;
      }
    }
    return Op::None;
  }

  // Each level loops left to right, so 10 - 2 - 3 is (10 - 2) - 3 = 5. At the prefix level a
  // prefix applies to the same level again, so --1 works. The prefix test comes before the fall to
  // Primary.
  std::int64_t Binary(std::size_t level) {
    if (level == PrefixLevel()) {
      if (const auto prefix = PrefixAt()) {
        ++pos_;
        return ApplyPrefix(*prefix, Binary(level));
      }
    }
    if (level >= Levels().size()) return Primary();
    std::int64_t left = Binary(level + 1);
    for (Op op = BinaryAt(level); op != Op::None; op = BinaryAt(level)) {
      ++pos_;
      const std::int64_t right = Binary(level + 1);
      left = Cut(Apply(op, left, right));
    }
    return left;
  }

  // The prefix operator at the current token: its capitals, or nothing.
  std::optional<std::string_view> PrefixAt() const {
    const Token& token = Peek();
    if (token.kind == TokenKind::Operator &&
        (token.text == "-" || token.text == "+" || token.text == "~" || token.text == "!")) {
      return token.text;
    }
    if (token.kind == TokenKind::Word) {
      for (const std::string_view word : PrefixWords) {
        if (SameWord(token.text, word)) return word;
      }
    }
    return std::nullopt;
  }

  // A plus sign leaves the value unchanged. ! and NOT give -1 for zero and 0 otherwise. HIGH
  // 0x1234 is 0x12 and LOW is 0x34.
  std::int64_t ApplyPrefix(std::string_view op, std::int64_t value) {
    std::int64_t result = value;
    if (op == "-") result = -value;
    if (op == "~") result = ~value;
    if (op == "!" || op == "NOT") result = value == 0 ? -1 : 0;
    if (op == "HIGH") result = (value >> 8) & 0xFF;
    if (op == "LOW") result = value & 0xFF;
    return Cut(result);
  }

  // Comparisons and logical operators give -1 for true, with all bits set. Multiplying through
  // uint64_t wraps instead of overflowing. Division truncates toward zero, so -7 / 2 is -3 and -7
  // % 2 is -1.
  std::int64_t Apply(Op op, std::int64_t a, std::int64_t b) {
    const bool pasmo = dialect_ == Dialect::Pasmo;
    const std::int64_t truth = -1;
    switch (op) {
      case Op::None:
        return a;
      case Op::BoolOr:
        return (a != 0 || b != 0) ? truth : 0;
      case Op::BoolAnd:
        return (a != 0 && b != 0) ? truth : 0;
      case Op::Or:
        return a | b;
      case Op::Xor:
        return a ^ b;
      case Op::And:
        return a & b;
      case Op::Equal:
        return a == b ? truth : 0;
      case Op::NotEqual:
        return a != b ? truth : 0;
      case Op::Less:
        return a < b ? truth : 0;
      case Op::LessEqual:
        return a <= b ? truth : 0;
      case Op::Greater:
        return a > b ? truth : 0;
      case Op::GreaterEqual:
        return a >= b ? truth : 0;
      case Op::ShiftLeft:
        // A shift left by a negative count or by 64 or more gives 0 rather than an undefined
        // shift.
        return b >= 64 || b < 0 ? 0 : static_cast<std::int64_t>(static_cast<std::uint64_t>(a) << b);
      case Op::ShiftRight:
        // A shift right by 63 or more, or by a negative count, gives 0, except in sjasmplus for a
        // negative a, where it gives -1 to keep the sign.
        if (b >= 63 || b < 0) return pasmo || a >= 0 ? 0 : -1;
        return a >> b;
      case Op::Add:
        return a + b;
      case Op::Subtract:
        return a - b;
      case Op::Multiply:
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) *
                                         static_cast<std::uint64_t>(b));
      case Op::Divide:
      case Op::Modulo:
        // Division by zero gives 0. It is reported only while every symbol so far is known, so an
        // early pass with placeholders stays quiet.
        if (b == 0) {
          if (known_) Fail(DialectText::DivisionByZero);
          return 0;
        }
        return op == Op::Divide ? a / b : a % b;
    }
    return a;
  }

  // Reads one operand and advances past it. On failure it reports the error and returns 0 without
  // advancing.
  std::int64_t Primary() {
    const Token token = Peek();
    switch (token.kind) {
      case TokenKind::Number:
        ++pos_;
        return Cut(token.value);
      case TokenKind::Dollar:
        ++pos_;
        return Cut(context_.Here());
      case TokenKind::String: {
        ++pos_;
        std::int64_t value = 0;
        if (!CharacterValue(dialect_, token, value)) {
          Fail(DialectText::BadCharacterConstant, token.text);
        }
        return Cut(value);
      }
      case TokenKind::Open:
      // Round and square brackets both group, but each must be closed by its own kind.
      case TokenKind::OpenSquare: {
        ++pos_;
        const std::int64_t value = Ternary();
        const TokenKind close =
            token.kind == TokenKind::Open ? TokenKind::Close : TokenKind::CloseSquare;
        if (Peek().kind != close) {
          Fail(DialectText::MissingParenthesis);
          return value;
        }
        ++pos_;
        return value;
      }
      case TokenKind::Word: {
        // An operator word in an operand position is a syntax error, not a symbol lookup.
        if (IsWordOperator(dialect_, token.text)) break;
        ++pos_;
        const ExpressionValue value = context_.Symbol(token.text);
        // The symbol's value is still used, so the rest of the expression can be computed.
        if (!value.known) known_ = false;
        return Cut(value.value);
      }
      default:
        break;
    }
    if (token.kind == TokenKind::End || token.kind == TokenKind::Comma ||
        token.kind == TokenKind::Close || token.kind == TokenKind::Colon) {
      Fail(DialectText::ExpressionMissing);
    } else {
      Fail(DialectText::ExpressionSyntax, token.text);
    }
    return 0;
  }

  Dialect dialect_;
  const Tokens& tokens_;
  std::size_t& pos_;
  ExpressionContext& context_;
  // Becomes false after the first unknown symbol and stays false for the rest of the expression.
  bool known_ = true;
  std::string error_;
};

}  // namespace

// Word operators are 2 to 4 letters long, so other lengths are rejected at once. EQ, NE and the
// other comparison words are operators only in pasmo, so in sjasmplus they may name symbols.
bool IsWordOperator(Dialect dialect, std::string_view word) {
  if (word.size() < 2 || word.size() > 4) return false;
  for (const std::string_view w : PrefixWords) {
    if (SameWord(word, w)) return true;
  }
  for (const std::string_view w : OtherWords) {
    if (SameWord(word, w)) return true;
  }
  if (dialect != Dialect::Pasmo) return false;
  for (const std::string_view w : PasmoComparisonWords) {
    if (SameWord(word, w)) return true;
  }
  return false;
}

// pos is moved to the first token after the expression, and the caller relies on it to check what
// follows.
ExpressionResult EvaluateExpression(Dialect dialect, const Tokens& tokens, std::size_t& pos,
                                    ExpressionContext& context) {
  return Evaluator(dialect, tokens, pos, context).Run();
}
