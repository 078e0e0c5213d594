#pragma once
// An assembler object whose pages the test fills directly, so the writers can be checked
// without assembling anything.

#include <cstdint>
#include <utility>
#include <vector>

#include "MIRTCompiler.h"

class PagesCompiler : public Compiler {
 public:
  // The writers never compile; reaching this is a test fault.
  bool Compile(const SourceText&, MessageLog&) override { return false; }

  PagesCompiler& Origin(std::int32_t value) {
    origin_ = value;
    return *this;
  }
  PagesCompiler& Page(int n, std::vector<std::uint8_t> bytes) {
    pageBytes_[static_cast<std::size_t>(n)] = std::move(bytes);
    return *this;
  }
  // `size` bytes counting up from `first`, so a misplaced byte shows where it came from.
  PagesCompiler& Ramp(int n, int size, std::uint8_t first = 1) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
      bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(first + i);
    }
    return Page(n, std::move(bytes));
  }
  PagesCompiler& Fill(int n, int size, std::uint8_t value) {
    return Page(n, std::vector<std::uint8_t>(static_cast<std::size_t>(size), value));
  }
};

// "13 00 FF" -> {0x13, 0x00, 0xFF}
inline std::vector<std::uint8_t> Hex(const char* text) {
  std::vector<std::uint8_t> bytes;
  int digits = 0;
  int value = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    const char c = *p;
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) continue;
    value = value * 16 + digit;
    if (++digits == 2) {
      bytes.push_back(static_cast<std::uint8_t>(value));
      digits = 0;
      value = 0;
    }
  }
  return bytes;
}
