#pragma once
// Literal classifiers. Each looks at `text` only, returns false for an empty text,
// and on success writes `hex` (and `value` where noted).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Listing.h"

bool IsDecimalByte(Operand& op);
bool IsHexByte(Operand& op);
bool IsBinaryByte(Operand& op);
bool IsByteValue(Operand& op);
bool IsCharConstant(Operand& op);
bool IsDecimalWord(Operand& op);  // also writes value
bool IsHexWord(Operand& op);
bool IsBinaryWord(Operand& op);
bool IsWordValue(Operand& op);
bool IsDecimal(Operand& op);  // also writes value
bool IsString(Operand& op);
bool IsByteList(Operand& op);
bool IsWordList(Operand& op);  // a character constant item gives two bytes, high byte 0
bool IsAbsent(const Operand& op);
int ItemCount(const Operand& op);

// 0..15, or NoValue.
std::int32_t HexDigitValue(char c);
// Inverse of every classifier's hex (low byte first); NoValue on a non-hex digit.
std::int32_t HexTextValue(std::string_view hex);
// The bytes of a hex text, two digits each, in order; a final odd digit is ignored.
std::vector<std::uint8_t> BytesOfHex(std::string_view hex);
// Appends `bytes` bytes of value, low byte first, as hex text.
void AppendHexBytes(std::string& hex, std::uint32_t value, int bytes);
void AppendHexBytes(ListingText& hex, std::uint32_t value, int bytes);

// The same tests on a bare text, for the evaluator's terms: the value IsDecimal accepts
// (any 32-bit number), and the value IsWordValue accepts (0..65535 or a character's code).
std::optional<std::int32_t> DecimalLiteralValue(std::string_view text);
std::optional<std::int32_t> WordLiteralValue(std::string_view text);
