#include "ListingText.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>

std::size_t ListingText::HeapCapacity(std::size_t size) noexcept {
  return std::bit_ceil(std::max<std::size_t>(size, 32));
}

void ListingText::Reserve(std::size_t size, std::size_t keep) {
  if (size <= Capacity()) return;
  if (size > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("ListingText");
  char* block = new char[HeapCapacity(size)];
  std::memcpy(block, data(), keep);
  Release();
  SetHeap(block, keep);
}

void ListingText::Release() noexcept {
  if (OnHeap()) delete[] HeapData();
  SetLocalSize(0);
}

ListingText& ListingText::AssignAny(std::string_view text) {
  if (text.size() > Capacity()) {
    // A new block, so `text` is still readable while it is copied.
    ListingText fresh;
    fresh.Reserve(text.size(), 0);
    std::memcpy(fresh.data(), text.data(), text.size());
    fresh.SetSize(text.size());
    return *this = std::move(fresh);
  }
  std::memmove(data(), text.data(), text.size());
  SetSize(text.size());
  return *this;
}

ListingText& ListingText::assign(std::size_t count, char c) {
  Reserve(count, 0);
  std::memset(data(), c, count);
  SetSize(count);
  return *this;
}

ListingText& ListingText::append(std::string_view text) {
  const std::size_t old = size();
  if (old + text.size() > Capacity()) {
    ListingText grown;
    grown.Reserve(old + text.size(), 0);
    std::memcpy(grown.data(), data(), old);
    std::memcpy(grown.data() + old, text.data(), text.size());
    grown.SetSize(old + text.size());
    return *this = std::move(grown);
  }
  std::memmove(data() + old, text.data(), text.size());
  SetSize(old + text.size());
  return *this;
}

void ListingText::resize(std::size_t count) {
  const std::size_t old = size();
  Reserve(count, old);
  if (count > old) std::memset(data() + old, 0, count - old);
  SetSize(count);
}

ListingText& ListingText::erase(std::size_t pos, std::size_t count) {
  const std::size_t length = size();
  if (pos > length) throw std::out_of_range("ListingText::erase");
  count = std::min(count, length - pos);
  std::memmove(data() + pos, data() + pos + count, length - pos - count);
  SetSize(length - count);
  return *this;
}

std::ostream& operator<<(std::ostream& out, const ListingText& text) { return out << text.view(); }
