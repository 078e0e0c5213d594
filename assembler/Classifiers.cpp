/*
 * Recognises the literal forms an operand text may take (signed decimal, #hex, %binary, quoted
 * character constants, strings and comma lists) and encodes an accepted operand as hex text, two
 * digits per byte, low byte first. Each classifier returns false and leaves hex alone when the
 * text does not match, except IsByteList, which clears it first, so callers can try them one after
 * another. Every writer goes through AppendHexBytes. HexTextValue and BytesOfHex read that hex
 * text back.
 */
#include "Classifiers.h"

#include <algorithm>

#include "HexText.h"

namespace {

// Bytes compare as signed, so a byte of 128 or more is neither a digit nor printable.
// Function objects rather than functions, so AllOf and PrefixedLiteral inline them: these
// tests run for nearly every operand of every line.
constexpr auto IsDigitChar = [](char c) { return c >= '0' && c <= '9'; };
constexpr auto IsHexDigitChar = [](char c) { return IsDigitChar(c) || (c >= 'A' && c <= 'F'); };
constexpr auto IsBinaryDigitChar = [](char c) { return c == '0' || c == '1'; };
constexpr auto IsPrintableChar = [](char c) { return static_cast<signed char>(c) >= 32; };

// An empty text satisfies std::all_of, so every caller checks for emptiness itself before relying
// on this.
template <typename Predicate>
bool AllOf(std::string_view text, Predicate predicate) {
  return std::all_of(text.begin(), text.end(), predicate);
}

// Optional '-' (not alone), then digits only; nullopt past the 32-bit range, so an
// over-long literal is rejected instead of wrapping into garbage.
std::optional<std::int64_t> SignedDecimal(std::string_view text) {
  // A lone "-" leaves digits empty and is refused below, as is an empty text.
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view digits = negative ? text.substr(1) : text;
  if (digits.empty() || !AllOf(digits, IsDigitChar)) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : digits) {
    value = value * 10 + (c - '0');
    // Stopping as soon as the magnitude passes 2147483648 keeps the int64 from overflowing,
    // however many digits there are. 2147483648 itself survives so that -2147483648 is accepted.
    if (value > 2147483648LL) return std::nullopt;
  }
  value = negative ? -value : value;
  // Only the positive side can exceed here: "2147483648" reaches this line unchanged and is
  // refused, while its negation fits.
  if (value > 2147483647LL) return std::nullopt;
  return value;
}

// A prefix character followed by 1..maxDigits digits of the given kind.
template <typename IsDigit>
std::optional<std::uint32_t> PrefixedLiteral(std::string_view text, char prefix, int maxDigits,
                                             IsDigit isDigit, std::uint32_t radix) {
  // The size bounds the digit count. With maxDigits 2, "#F" and "#FF" pass but "#" and "#FFF"
  // fail, so the value never exceeds the width asked for.
  if (text.size() < 2 || text.size() > static_cast<std::size_t>(maxDigits) + 1 ||
      text.front() != prefix) {
    return std::nullopt;
  }
  const std::string_view digits = text.substr(1);
  if (!AllOf(digits, isDigit)) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : digits) {
    // The digits were checked above, so HexDigitValue never yields NoValue here. It also serves
    // binary, where '0' and '1' give 0 and 1: "%101" gives ((0*2+1)*2+0)*2+1 = 5.
    value = value * radix + static_cast<std::uint32_t>(HexDigitValue(c));
  }
  return value;
}

std::optional<std::uint32_t> HexLiteral(std::string_view text, int maxDigits) {
  return PrefixedLiteral(text, '#', maxDigits, IsHexDigitChar, 16);
}

std::optional<std::uint32_t> BinaryLiteral(std::string_view text, int maxDigits) {
  return PrefixedLiteral(text, '%', maxDigits, IsBinaryDigitChar, 2);
}

std::optional<std::uint32_t> CharConstantCode(std::string_view text) {
  // Exactly three bytes, with one printable byte between two double quotes; a quoted A gives 65.
  if (text.size() != 3 || text[0] != '"' || text[2] != '"' || !IsPrintableChar(text[1])) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(text[1]);
}

// -128..255; a negative value is stored as value + 256.
std::optional<std::uint32_t> DecimalByte(std::string_view text) {
  const auto decimal = SignedDecimal(text);
  if (!decimal || *decimal < -128 || *decimal > 255) return std::nullopt;
  // Adding 256 gives the two's-complement byte: -1 becomes 255 and -128 becomes 128.
  return static_cast<std::uint32_t>(*decimal < 0 ? *decimal + 256 : *decimal);
}

// The byte of a one-byte literal: decimal -128..255, #hex of 1-2 digits, %binary of 1-8.
std::optional<std::uint32_t> ByteLiteral(std::string_view text) {
  // The order does no harm, since the three forms start differently: with a digit or '-', with
  // '#', or with '%'.
  if (const auto decimal = DecimalByte(text)) return decimal;
  if (const auto hex = HexLiteral(text, 2)) return hex;
  return BinaryLiteral(text, 8);
}

std::optional<std::uint32_t> WordNumber(std::string_view text) {
  // A word has no negative decimal form. A leading '-' skips to the hex and binary tests, which
  // refuse it too, so "-1" gives nullopt.
  if (!text.empty() && text.front() != '-') {
    if (const auto decimal = SignedDecimal(text)) {
      if (*decimal > 65535) return std::nullopt;
      return static_cast<std::uint32_t>(*decimal);
    }
  }
  if (const auto hex = HexLiteral(text, 4)) return hex;
  return BinaryLiteral(text, 16);
}

// hex is cleared only on success, so a failed test leaves an earlier classifier's output in place.
bool SetHex(Operand& op, std::optional<std::uint32_t> value, int bytes) {
  if (!value) return false;
  op.hex.clear();
  AppendHexBytes(op.hex, *value, bytes);
  return true;
}

// Calls piece(text) for each comma-separated piece until one answers false.
template <typename Piece>
bool EachCommaPiece(std::string_view text, Piece piece) {
  std::size_t start = 0;
  while (true) {
    // At the last piece comma is npos, and substr clamps the length to the rest of the text. Empty
    // pieces, as in "1,,2" or after a trailing comma, are passed on for the piece test to refuse.
    const std::size_t comma = text.find(',', start);
    if (!piece(text.substr(start, comma - start))) return false;
    if (comma == std::string_view::npos) return true;
    start = comma + 1;
  }
}

}  // namespace

// The cast loses nothing, since SignedDecimal already limits the value to the int32 range.
std::optional<std::int32_t> DecimalLiteralValue(std::string_view text) {
  const auto value = SignedDecimal(text);
  if (!value) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

std::optional<std::int32_t> WordLiteralValue(std::string_view text) {
  // The two forms never overlap, because a character constant starts with a quote and no word
  // number does.
  if (auto word = WordNumber(text)) return static_cast<std::int32_t>(*word);
  if (auto code = CharConstantCode(text)) return static_cast<std::int32_t>(*code);
  return std::nullopt;
}

bool IsDecimalByte(Operand& op) { return SetHex(op, DecimalByte(op.text), 1); }

bool IsHexByte(Operand& op) { return SetHex(op, HexLiteral(op.text, 2), 1); }

bool IsBinaryByte(Operand& op) { return SetHex(op, BinaryLiteral(op.text, 8), 1); }

bool IsByteValue(Operand& op) { return IsDecimalByte(op) || IsHexByte(op) || IsBinaryByte(op); }

bool IsCharConstant(Operand& op) { return SetHex(op, CharConstantCode(op.text), 1); }

// Repeats WordNumber's decimal branch because this one also stores value. Like it, it refuses a
// leading '-' and anything above 65535.
bool IsDecimalWord(Operand& op) {
  if (op.text.empty() || op.text.front() == '-') return false;
  const auto decimal = SignedDecimal(op.text);
  if (!decimal || *decimal > 65535) return false;
  op.value = static_cast<std::int32_t>(*decimal);
  return SetHex(op, static_cast<std::uint32_t>(*decimal), 2);
}

bool IsHexWord(Operand& op) { return SetHex(op, HexLiteral(op.text, 4), 2); }

bool IsBinaryWord(Operand& op) { return SetHex(op, BinaryLiteral(op.text, 16), 2); }

bool IsWordValue(Operand& op) {
  // The first test that matches writes hex. A character constant yields a single byte here,
  // whereas IsWordList widens it to two.
  return IsDecimalWord(op) || IsHexWord(op) || IsBinaryWord(op) || IsCharConstant(op);
}

bool IsDecimal(Operand& op) {
  const auto decimal = DecimalLiteralValue(op.text);
  if (!decimal) return false;
  op.value = *decimal;
  op.hex.clear();
  // Emits one byte per 8 bits of the value, low byte first, stopping once the shifted value is 0:
  // 300 (#12C) gives 2C then 01.
  for (std::int32_t rest = *decimal; rest > 0; rest >>= 8) {
    AppendHexBytes(op.hex, static_cast<std::uint32_t>(rest), 1);
  }
  return true;
}

bool IsString(Operand& op) {
  const std::string_view text = op.text;
  // A size of at least 3 requires one byte between the quotes, so two quotes alone are refused.
  if (text.size() < 3 || text.front() != '"' || text.back() != '"') return false;
  const std::string_view inner = text.substr(1, text.size() - 2);
  if (!AllOf(inner, IsPrintableChar)) return false;
  op.hex.clear();
  for (const char c : inner) AppendHexBytes(op.hex, static_cast<std::uint8_t>(c), 1);
  return true;
}

bool IsByteList(Operand& op) {
  // hex is cleared on entry and again when a piece is refused, so on any failure this classifier
  // leaves it empty.
  op.hex.clear();
  if (op.text.empty()) return false;
  const bool accepted = EachCommaPiece(op.text, [&op](std::string_view piece) {
    // Each item is tried first as a character constant, then as a decimal, #hex or %binary byte,
    // and adds exactly one byte.
    auto byte = CharConstantCode(piece);
    if (!byte) byte = ByteLiteral(piece);
    if (!byte) return false;
    AppendHexBytes(op.hex, *byte, 1);
    return true;
  });
  if (!accepted) op.hex.clear();
  return accepted;
}

bool IsWordList(Operand& op) {
  if (op.text.empty()) return false;
  // The bytes are built aside and moved in only when every item passes, so a refused list leaves
  // op.hex unchanged.
  std::string hex;
  // A character constant item is widened to a word, so every item is the two bytes pass 1 counts.
  const bool accepted = EachCommaPiece(op.text, [&hex](std::string_view piece) {
    const auto word = WordLiteralValue(piece);
    if (!word) return false;
    AppendHexBytes(hex, static_cast<std::uint32_t>(*word), 2);
    return true;
  });
  if (accepted) op.hex = std::move(hex);
  return accepted;
}

// Both conditions are needed: an empty text with indexed set still counts as present.
bool IsAbsent(const Operand& op) { return op.text.empty() && !op.indexed; }

int ItemCount(const Operand& op) {
  int count = 1;
  bool quoted = false;
  // Commas inside double quotes do not split items: "A,B",3 counts 2, and an empty text counts 1.
  for (const char c : op.text) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      ++count;
    }
  }
  return count;
}

std::int32_t HexDigitValue(char c) {
  if (IsDigitChar(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return NoValue;
}

std::int32_t HexTextValue(std::string_view hex) {
  std::uint32_t value = 0;
  // Byte k of the text lands at bit 8k, reversing AppendHexBytes: "3412" gives #1234.
  for (std::size_t k = 0; k < hex.size() / 2; ++k) {
    const std::int32_t high = HexDigitValue(hex[2 * k]);
    const std::int32_t low = HexDigitValue(hex[2 * k + 1]);
    if (high == NoValue || low == NoValue) return NoValue;
    // Bytes past the fourth only reach beyond 32 bits; the sum wraps as 32-bit arithmetic does.
    if (k < 4) value += static_cast<std::uint32_t>(high * 16 + low) << (8 * k);
  }
  return static_cast<std::int32_t>(value);
}

std::vector<std::uint8_t> BytesOfHex(std::string_view hex) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(hex.size() / 2);
  // The bytes come out in text order with no reversal: "3412" gives 0x34 then 0x12.
  for (std::size_t k = 0; k < hex.size() / 2; ++k) {
    bytes.push_back(
        static_cast<std::uint8_t>(16 * HexDigitValue(hex[2 * k]) + HexDigitValue(hex[2 * k + 1])));
  }
  return bytes;
}

namespace {

template <typename Text>
void AppendHexBytesTo(Text& hex, std::uint32_t value, int bytes) {
  // Both overloads share this loop, so std::string and ListingText receive the same digits. 0x1234
  // with 2 bytes appends "3412"; bits above the requested bytes are dropped.
  for (int i = 0; i < bytes; ++i, value >>= 8) AppendHexDigits(hex, value & 0xFF, ByteHexDigits);
}

}  // namespace

void AppendHexBytes(std::string& hex, std::uint32_t value, int bytes) {
  AppendHexBytesTo(hex, value, bytes);
}

void AppendHexBytes(ListingText& hex, std::uint32_t value, int bytes) {
  AppendHexBytesTo(hex, value, bytes);
}
