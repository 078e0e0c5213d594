// The allocator of the large containers: blocks on both sides of the size where it maps memory
// itself hold what is written to them over their whole length, grow and are given back.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "LargePages.h"

namespace {

TEST(LargePagesTest, BlocksAroundTheLargeSizeHoldTheirWholeLength) {
  for (const std::size_t bytes : {std::size_t{1}, LargeBlockBytes - 1, LargeBlockBytes,
                                  LargeBlockBytes + 1, 5 * LargeBlockBytes + 12345}) {
    auto* block = static_cast<unsigned char*>(AllocateLarge(bytes));
    ASSERT_NE(block, nullptr) << bytes;
    for (std::size_t i = 0; i < bytes; ++i) block[i] = static_cast<unsigned char>(i * 7 + 3);
    for (std::size_t i = 0; i < bytes; ++i) {
      ASSERT_EQ(block[i], static_cast<unsigned char>(i * 7 + 3)) << bytes << " at " << i;
    }
    FreeLarge(block, bytes);
  }
}

TEST(LargePagesTest, AVectorKeepsItsElementsWhileItGrowsPastTheLargeSize) {
  std::vector<std::uint32_t, LargePageAllocator<std::uint32_t>> values;
  constexpr std::uint32_t Count = 3 * (LargeBlockBytes / sizeof(std::uint32_t));
  for (std::uint32_t i = 0; i < Count; ++i) values.push_back(i * 2654435761u);
  for (std::uint32_t i = 0; i < Count; ++i) ASSERT_EQ(values[i], i * 2654435761u) << i;
  values.resize(10);
  values.shrink_to_fit();
  EXPECT_EQ(values[9], 9 * 2654435761u);
}

}  // namespace
