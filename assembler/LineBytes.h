#pragma once
// Where each listing line's bytes went: pass 2 notes it as it appends the line's hex text to
// its page, so a listing can show every line's bytes without encoding anything again.

#include <cstddef>
#include <cstdint>
#include <memory>

struct LineBytes {
  // The line's first byte in its page. A line without bytes stands where its page goes on.
  std::uint32_t offset = 0;
  // The page current after the line: a PAGE line's is the page it selects.
  std::uint32_t page : 3 = 0;
  // Pass 1 stops a page that grows past a megabyte, far below 2^29 bytes.
  std::uint32_t length : 29 = 0;
};

static_assert(sizeof(LineBytes) == 8, "one record per source line: it tells the memory used");

// One LineBytes per listing line, in source order.
class LineBytesList {
 public:
  LineBytesList();
  ~LineBytesList();
  LineBytesList(const LineBytesList& other);
  LineBytesList& operator=(const LineBytesList& other);
  LineBytesList(LineBytesList&& other) noexcept;
  LineBytesList& operator=(LineBytesList&& other) noexcept;

  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  const LineBytes& operator[](std::size_t i) const noexcept { return records_[i]; }
  const LineBytes* begin() const noexcept { return records_; }
  const LineBytes* end() const noexcept { return records_ + size_; }

  void clear();
  void reserve(std::size_t lines);
  LineBytes& emplace_back();

 private:
  struct Storage;
  // The records, in 2 MB pages where the system has them (LargePages.h).
  std::unique_ptr<Storage> store_;
  // The records' block and count, kept here so that reading a record is one step.
  LineBytes* records_ = nullptr;
  std::size_t size_ = 0;
};
