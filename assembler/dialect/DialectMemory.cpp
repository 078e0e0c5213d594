/*
 * Holds the memory an assembly writes into: pages of DevicePageSize bytes chosen through four
 * slots, each address split into a slot (address / 0x4000) and an offset within that page. Write
 * records every byte three ways: in the mapped page, appended to the raw list, and in the lowest
 * and highest addresses. Reset and SetDevice both replace the pages with zeroed ones.
 */
#include "DialectMemory.h"

#include "DialectWords.h"

std::optional<DeviceModel> DeviceByName(std::string_view name) {
  if (SameWord(name, "ZXSPECTRUM48")) return DeviceModel::Spectrum48;
  if (SameWord(name, "ZXSPECTRUM128")) return DeviceModel::Spectrum128;
  if (SameWord(name, "NONE")) return DeviceModel::None;
  return std::nullopt;
}

DialectMemory::DialectMemory() { Reset(); }

void DialectMemory::Reset() {
  raw_.clear();
  // lowest_ above highest_ means nothing was written; the 32-bit fields can hold 0x10000 and -1,
  // which no 16-bit address reaches.
  lowest_ = 0x10000;
  highest_ = -1;
  SetDevice(DeviceModel::None);
}

void DialectMemory::SetDevice(DeviceModel model) {
  device_ = model;
  // The 128K gets eight pages; with no device or the 48K, four pages in slots 0..3 make up the
  // flat 64 KB.
  const std::size_t count = model == DeviceModel::Spectrum128 ? 8 : 4;
  pages_.assign(count, std::vector<std::uint8_t>(DevicePageSize, 0));
  // The 128K starts as the machine does after reset: ROM, bank 5, bank 2, bank 0.
  slots_ = model == DeviceModel::Spectrum128 ? std::array<int, SlotCount>{7, 5, 2, 0}
                                             : std::array<int, SlotCount>{0, 1, 2, 3};
}

bool DialectMemory::MapSlot(int slot, int page) {
  if (slot < 0 || slot >= SlotCount || page < 0 || page >= pageCount()) return false;
  slots_[static_cast<std::size_t>(slot)] = page;
  return true;
}

std::vector<std::uint8_t>& DialectMemory::PageAt(std::uint16_t address) {
  // address / 0x4000 is always 0..3, so the slot index stays in range: 0xC000 picks slot 3.
  return pages_[static_cast<std::size_t>(slots_[address / DevicePageSize])];
}

void DialectMemory::Write(std::uint16_t address, std::uint8_t byte) {
  PageAt(address)[address % DevicePageSize] = byte;
  raw_.push_back(byte);
  if (address < lowest_) lowest_ = address;
  if (address > highest_) highest_ = address;
}

std::uint8_t DialectMemory::Read(std::uint16_t address) const {
  return pages_[static_cast<std::size_t>(slots_[address / DevicePageSize])]
               [address % DevicePageSize];
}
