#pragma once
// Pieces of the tape image that the tests check on their own.

#include <cstdint>
#include <vector>

// XOR of every byte: the ROM loader's check over flag, payload and checksum gives 0.
std::uint8_t TapChecksum(const std::vector<std::uint8_t>& bytes);

// Appends a numeric literal as stored in a BASIC line: its decimal text, 0x0E and the
// five-byte small-integer form (sign byte always 0).
void AppendBasicNumber(std::vector<std::uint8_t>& bytes, std::int32_t value);

// The longest page 2 a tape data block can carry: its 16-bit length also counts flag and checksum.
constexpr int MaxTapeCodeLength = 0xFFFF - 2;
