#pragma once
// Pieces of the snapshot image that the tests check on their own.

#include <cstdint>
#include <string>
#include <vector>

class Compiler;

constexpr int BankSize = 0x4000;
constexpr int SnapshotHeaderSize = 27;
constexpr int Snapshot48KSize = SnapshotHeaderSize + 3 * BankSize;
constexpr int Snapshot128KSize = Snapshot48KSize + 4 + 5 * BankSize;

// Appends exactly one bank taken from page n, zero-filled, and warns when the page is longer.
void AppendBank(const Compiler& compiler, std::vector<std::uint8_t>& snapshot, int n,
                std::vector<std::string>& warnings);
