#pragma once
// Where a pasmo or sjasmplus assembly puts its bytes: a flat 64 KB without a device, or the
// 16 KB pages of a DEVICE seen through its four slots; and the bytes in the order they were
// made, which is what sjasmplus's raw output holds.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

enum class DeviceModel { None, Spectrum48, Spectrum128 };

constexpr int DevicePageSize = 0x4000;
constexpr int SlotCount = 4;

// "ZXSPECTRUM48" or "ZXSPECTRUM128" in any letter case; nothing for another name.
std::optional<DeviceModel> DeviceByName(std::string_view name);

class DialectMemory {
 public:
  DialectMemory();
  void Reset();
  void SetDevice(DeviceModel model);
  DeviceModel device() const { return device_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  // False when the slot or the page does not exist.
  bool MapSlot(int slot, int page);
  int SlotPage(int slot) const { return slots_[static_cast<std::size_t>(slot)]; }

  // Writes a byte at a CPU address (0..#FFFF) and appends it to the raw output.
  void Write(std::uint16_t address, std::uint8_t byte);
  std::uint8_t Read(std::uint16_t address) const;

  // Without a device: the lowest and highest address written, when any was.
  bool written() const { return lowest_ <= highest_; }
  std::uint16_t lowest() const { return static_cast<std::uint16_t>(lowest_); }
  std::uint16_t highest() const { return static_cast<std::uint16_t>(highest_); }
  const std::vector<std::uint8_t>& raw() const { return raw_; }
  const std::vector<std::uint8_t>& page(int n) const { return pages_[static_cast<std::size_t>(n)]; }

 private:
  std::vector<std::uint8_t>& PageAt(std::uint16_t address);
  DeviceModel device_ = DeviceModel::None;
  // Without a device, four pages in address order stand for the flat 64 KB.
  std::vector<std::vector<std::uint8_t>> pages_;
  std::array<int, SlotCount> slots_ = {0, 1, 2, 3};
  std::vector<std::uint8_t> raw_;
  std::int32_t lowest_ = 0x10000;
  std::int32_t highest_ = -1;
};
