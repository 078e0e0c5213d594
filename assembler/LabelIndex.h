#pragma once
// Where a label is looked up: label -> index of the first listing line bearing it.
//
// An open-addressing table (a power of two in size) of line indices: the names stay in the
// listing alone, so a source of half a million labels is not held twice. Each slot keeps part
// of its label's hash, so a look-up reads only the listing line that likely matches, not the
// line of every slot it passes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Listing.h"

class LabelIndex {
 public:
  LabelIndex() = default;
  LabelIndex(LabelIndex&& other) noexcept;
  LabelIndex& operator=(LabelIndex&& other) noexcept;
  ~LabelIndex();

  // Empties the index, with room for up to `labels` labels.
  void Clear(std::size_t labels);
  // Enters the label of listing line `line`, unless an earlier line bears it. Lines are entered
  // in order; Find sees every label inserted before it.
  void Insert(const Listing& listing, int line);
  // Clears the index and enters every label of the listing.
  void Build(const Listing& listing);
  // Index of the first listing line bearing `name`, or -1.
  int Find(const Listing& listing, std::string_view name) const;

  // The index of a large source does not stay in the cache, and a slot read or written then
  // waits for memory most of the time. So Insert starts loading a label's slot and enters the
  // label PrefetchDistance labels later (or at the next Find), and the passes Prefetch each
  // name PrefetchDistance lines before they look it up.
  void Prefetch(std::string_view name) const;
  static constexpr int PrefetchDistance = 8;

 private:
  struct Slot {
    std::int32_t line = -1;  // -1: free
    std::uint32_t hashTag = 0;
  };
  struct Pending {
    int line;
    std::uint64_t hash;
  };
  void Enter(const Listing& listing, const Pending& label) const;
  void EnterPending(const Listing& listing) const;

  // The slots, in large pages where the system has them (LargePages.h).
  Slot* slots_ = nullptr;
  std::size_t slotCount_ = 0;
  // The labels inserted but not entered yet, oldest at pendingStart_. Mutable: Find enters them
  // before it looks, which changes what the index holds, not what it answers.
  mutable std::array<Pending, PrefetchDistance> pending_{};
  mutable std::size_t pendingStart_ = 0;
  mutable std::size_t pendingCount_ = 0;
};
