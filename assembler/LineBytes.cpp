/*
 * Keeps one LineBytes record per listing line in a vector that uses the large-page allocator, held
 * behind a pointer. records_ and size_ mirror the vector's data and size and are refreshed after
 * every call that can reallocate, so reading a record never goes through the Storage. Copies are
 * deep, and a move hands over the block and leaves the source empty.
 */
#include "LineBytes.h"

#include <utility>
#include <vector>

#include "LargePages.h"

struct LineBytesList::Storage {
  std::vector<LineBytes, LargePageAllocator<LineBytes>> records;
};

LineBytesList::LineBytesList() = default;
LineBytesList::~LineBytesList() = default;

// records_ is taken from the new copy's own vector, never from other's.
LineBytesList::LineBytesList(const LineBytesList& other)
    : store_(other.store_ ? std::make_unique<Storage>(*other.store_) : nullptr),
      records_(store_ ? store_->records.data() : nullptr),
      size_(other.size_) {}

LineBytesList& LineBytesList::operator=(const LineBytesList& other) {
  // Builds the copy first and then move-assigns it, so a failed copy leaves this list as it was.
  if (this != &other) *this = LineBytesList(other);
  return *this;
}

LineBytesList::LineBytesList(LineBytesList&& other) noexcept
    : store_(std::move(other.store_)), records_(other.records_), size_(other.size_) {
  other.records_ = nullptr;
  other.size_ = 0;
}

LineBytesList& LineBytesList::operator=(LineBytesList&& other) noexcept {
  if (this != &other) {
    store_ = std::move(other.store_);
    records_ = other.records_;
    size_ = other.size_;
    other.records_ = nullptr;
    other.size_ = 0;
  }
  return *this;
}

void LineBytesList::clear() {
  store_.reset();
  records_ = nullptr;
  size_ = 0;
}

void LineBytesList::reserve(std::size_t lines) {
  if (!store_) store_ = std::make_unique<Storage>();
  // Reserving can move the block, so records_ is refreshed; size_ stays.
  store_->records.reserve(lines);
  records_ = store_->records.data();
}

LineBytes& LineBytesList::emplace_back() {
  if (!store_) store_ = std::make_unique<Storage>();
  LineBytes& bytes = store_->records.emplace_back();
  // Growing can move the block, which invalidates records_ and any earlier reference to a record.
  records_ = store_->records.data();
  size_ = store_->records.size();
  return bytes;
}
