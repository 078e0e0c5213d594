#pragma once
// Memory for the few large blocks a big source needs (its text, the listing, the label index).
// Touching hundreds of megabytes page by page costs more than assembling them, above all on a
// virtual machine, where each page fault is dear: such blocks are backed by 2 MB pages where
// the system has them, 512 times fewer faults.

#include <cstddef>
#include <new>

// Asks for 2 MB pages on the whole 2 MB blocks inside the range. Call it before the memory is
// first written; it changes nothing else, and nothing where the system has no such pages.
void AdviseLargePages(const void* data, std::size_t bytes);

// A block of LargeBlockBytes or more is mapped from the system, aligned to 2 MB so that all of
// it can have large pages, and advised so; a smaller one comes from operator new. Sanitizer
// builds take every block from operator new, so that the sanitizers see them.
constexpr std::size_t LargeBlockBytes = std::size_t{1} << 20;
void* AllocateLarge(std::size_t bytes);
void FreeLarge(void* block, std::size_t bytes) noexcept;

// The allocator of the large containers (the listing, the label index, the line starts).
template <typename T>
struct LargePageAllocator {
  using value_type = T;

  LargePageAllocator() = default;
  template <typename U>
  LargePageAllocator(const LargePageAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateLarge(count * sizeof(T)));
  }
  void deallocate(T* block, std::size_t count) noexcept { FreeLarge(block, count * sizeof(T)); }

  template <typename U>
  bool operator==(const LargePageAllocator<U>&) const noexcept {
    return true;
  }
};
