#pragma once
// Sizes of the .sna forms that the tests check on their own.

#include "SnapshotMachine.h"

constexpr int SnapshotHeaderSize = 27;
constexpr int Snapshot48KSize = SnapshotHeaderSize + 3 * BankSize;
constexpr int Snapshot128KSize = Snapshot48KSize + 4 + 5 * BankSize;
