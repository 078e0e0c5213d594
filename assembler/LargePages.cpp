/*
 * Hands out and gives back the big memory blocks, backing them on Linux with 2 MB pages where it
 * can. AllocateLarge maps a block of at least LargeBlockBytes aligned to 2 MB and advises the
 * kernel to use huge pages for it; smaller blocks, other systems and builds under the address or
 * memory sanitizer use operator new. FreeLarge picks the same path from the byte count alone, so
 * it must be given the count AllocateLarge was asked for.
 */
#include "LargePages.h"

#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define ZXMIRT_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define ZXMIRT_SANITIZED 1
#endif
#endif

#if defined(__linux__)
#include <sys/mman.h>
#if defined(MADV_HUGEPAGE) && !defined(ZXMIRT_SANITIZED)
#define ZXMIRT_MAPPED_LARGE_BLOCKS 1
#endif
#endif

namespace {

constexpr std::uintptr_t LargePage = std::uintptr_t{2} << 20;

// Rounds up to the next 2 MB boundary: 0x200001 becomes 0x400000, while 0x200000 stays as it is.
std::uintptr_t RoundUp(std::uintptr_t value) { return (value + LargePage - 1) & ~(LargePage - 1); }

}  // namespace

void AdviseLargePages(const void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = RoundUp(start);
  // Only whole aligned 2 MB spans inside the range are advised: start 0x1000 with 5 MB gives first
  // 0x200000 and last 0x400000, one page.
  const std::uintptr_t last = (start + bytes) & ~(LargePage - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

void* AllocateLarge(std::size_t bytes) {
#if defined(ZXMIRT_MAPPED_LARGE_BLOCKS)
  if (bytes >= LargeBlockBytes) {
    // Keeps RoundUp(bytes) plus the extra large page from wrapping past the top of size_t.
    if (bytes > static_cast<std::size_t>(-1) - 2 * LargePage) throw std::bad_alloc();
    const std::size_t size = RoundUp(bytes);
    // One large page more than needed is mapped, and what lies outside the aligned block
    // given back.
    void* mapped =
        mmap(nullptr, size + LargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t block = RoundUp(start);
    // The head before the aligned block and the tail past block + size are unmapped, leaving
    // exactly [block, block + size) mapped, the range FreeLarge later unmaps.
    if (block > start) munmap(mapped, block - start);
    const std::uintptr_t end = start + size + LargePage;
    if (end > block + size) munmap(reinterpret_cast<void*>(block + size), end - (block + size));
    AdviseLargePages(reinterpret_cast<void*>(block), size);
    return reinterpret_cast<void*>(block);
  }
#endif
  return ::operator new(bytes);
}

void FreeLarge(void* block, [[maybe_unused]] std::size_t bytes) noexcept {
#if defined(ZXMIRT_MAPPED_LARGE_BLOCKS)
  if (bytes >= LargeBlockBytes) {
    // RoundUp(bytes) is the size AllocateLarge kept mapped for the same count.
    munmap(block, RoundUp(bytes));
    return;
  }
#endif
  ::operator delete(block);
}
