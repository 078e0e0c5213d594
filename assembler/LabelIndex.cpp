#include "LabelIndex.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "LargePages.h"

namespace {

// Every label is hashed about four times (indexed, prefetched, looked up), so this takes a
// label eight characters at a time, with one multiplication for each eight rather than one
// for each character. Shorter pieces are read as two
// overlapping halves, which together with the length tell every piece apart. The finish
// (MurmurHash3's) spreads every character over all bits: the low bits choose the slot, the
// high ones are the tag.
std::uint64_t LabelHash(std::string_view name) {
  constexpr std::uint64_t Golden = 0x9E3779B97F4A7C15ULL;
  const char* p = name.data();
  std::size_t left = name.size();
  std::uint64_t hash = left * Golden;
  for (; left >= 8; p += 8, left -= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    hash = (hash ^ word) * Golden;
    hash ^= hash >> 29;
  }
  std::uint64_t word = 0;
  if (left >= 4) {
    std::uint32_t head, tail;
    std::memcpy(&head, p, 4);
    std::memcpy(&tail, p + left - 4, 4);
    word = head | static_cast<std::uint64_t>(tail) << 32;
  } else if (left > 0) {
    word = static_cast<std::uint8_t>(p[0]) |
           static_cast<std::uint64_t>(static_cast<std::uint8_t>(p[left / 2])) << 8 |
           static_cast<std::uint64_t>(static_cast<std::uint8_t>(p[left - 1])) << 16;
  }
  hash ^= word;
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCDULL;
  hash ^= hash >> 33;
  hash *= 0xC4CEB9FE1A85EC53ULL;
  hash ^= hash >> 33;
  return hash;
}

std::uint32_t HashTag(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

}  // namespace

LabelIndex::LabelIndex(LabelIndex&& other) noexcept { *this = std::move(other); }

LabelIndex& LabelIndex::operator=(LabelIndex&& other) noexcept {
  std::swap(slots_, other.slots_);
  std::swap(slotCount_, other.slotCount_);
  std::swap(pending_, other.pending_);
  std::swap(pendingStart_, other.pendingStart_);
  std::swap(pendingCount_, other.pendingCount_);
  return *this;
}

LabelIndex::~LabelIndex() { FreeLarge(slots_, slotCount_ * sizeof(Slot)); }

void LabelIndex::Clear(std::size_t labels) {
  std::size_t size = 16;
  // At most two thirds full: probes stay short, and as the tags spare a visit to the listing
  // for most slots passed, they cost little.
  while (size < labels + labels / 2) size *= 2;
  if (size != slotCount_) {
    FreeLarge(slots_, slotCount_ * sizeof(Slot));
    slots_ = nullptr;
    slotCount_ = 0;
    slots_ = static_cast<Slot*>(AllocateLarge(size * sizeof(Slot)));
    slotCount_ = size;
  }
  std::fill(slots_, slots_ + slotCount_, Slot{});
  pendingStart_ = 0;
  pendingCount_ = 0;
}

void LabelIndex::Insert(const Listing& listing, int line) {
  const ListingText& label = listing[static_cast<std::size_t>(line)].label;
  if (label.empty()) return;
  const std::uint64_t hash = LabelHash(label);
  __builtin_prefetch(&slots_[hash & (slotCount_ - 1)]);
  if (pendingCount_ == pending_.size()) {
    Enter(listing, pending_[pendingStart_]);
    pending_[pendingStart_] = {line, hash};
    pendingStart_ = (pendingStart_ + 1) % pending_.size();
  } else {
    pending_[(pendingStart_ + pendingCount_++) % pending_.size()] = {line, hash};
  }
}

void LabelIndex::EnterPending(const Listing& listing) const {
  for (; pendingCount_ > 0; --pendingCount_) {
    // A listing cut short since the label was inserted has lost its line.
    const Pending& label = pending_[pendingStart_];
    if (static_cast<std::size_t>(label.line) < listing.size()) Enter(listing, label);
    pendingStart_ = (pendingStart_ + 1) % pending_.size();
  }
}

void LabelIndex::Enter(const Listing& listing, const Pending& label) const {
  const std::size_t mask = slotCount_ - 1;
  const ListingText& name = listing[static_cast<std::size_t>(label.line)].label;
  for (std::size_t slot = label.hash & mask;; slot = (slot + 1) & mask) {
    Slot& entry = slots_[slot];
    if (entry.line < 0) {
      entry = {label.line, HashTag(label.hash)};
      return;
    }
    // The first line bearing the label counts.
    if (entry.hashTag == HashTag(label.hash) && listing[entry.line].label == name) return;
  }
}

void LabelIndex::Build(const Listing& listing) {
  std::size_t labels = 0;
  for (const LineRecord& line : listing) labels += line.label.empty() ? 0 : 1;
  Clear(labels);
  for (int i = 0; i < static_cast<int>(listing.size()); ++i) Insert(listing, i);
}

void LabelIndex::Prefetch(std::string_view name) const {
  if (name.empty() || slotCount_ == 0) return;
  __builtin_prefetch(&slots_[LabelHash(name) & (slotCount_ - 1)]);
}

int LabelIndex::Find(const Listing& listing, std::string_view name) const {
  if (name.empty() || slotCount_ == 0) return -1;
  if (pendingCount_ > 0) EnterPending(listing);
  const std::size_t mask = slotCount_ - 1;
  const std::uint64_t hash = LabelHash(name);
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const Slot& entry = slots_[slot];
    // A listing cut short since it was indexed has lost that line.
    if (entry.line < 0 || static_cast<std::size_t>(entry.line) >= listing.size()) return -1;
    if (entry.hashTag == HashTag(hash) && listing[entry.line].label == name) return entry.line;
  }
}
