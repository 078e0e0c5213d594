#include "ListingText.h"

#include <algorithm>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>

void ListingText::Reserve(std::size_t size, std::size_t keep) {
  if (size <= Capacity() && !IsView()) return;
  if (size <= LocalCapacity) {
    // Only a view gets here: its characters become this text's own, in place.
    std::uint64_t word = 0;
    CopyShort(reinterpret_cast<char*>(&word), view().data(), keep);
    word_ = word;
    SetLocalSize(keep);
    return;
  }
  if (size > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("ListingText");
  // Growth by at least half, so that appending one character at a time stays linear.
  const std::size_t capacity = std::max(size, Capacity() + Capacity() / 2);
  HeapBlock* block = NewBlock(capacity);
  block->size = static_cast<std::uint32_t>(keep);
  std::memcpy(block->chars(), view().data(), keep);
  Release();
  word_ = reinterpret_cast<std::uintptr_t>(block) | OwnedTag;
}

ListingText::HeapBlock* ListingText::NewBlock(std::size_t capacity) {
  auto* block = static_cast<HeapBlock*>(::operator new(sizeof(HeapBlock) + capacity));
  if ((reinterpret_cast<std::uintptr_t>(block) & ~PointerMask) != 0) {
    // A system that maps the heap above 2^48 (5-level paging, asked for): no room for the tag.
    ::operator delete(block);
    throw std::bad_alloc();
  }
  block->capacity = static_cast<std::uint32_t>(capacity);
  return block;
}

void ListingText::SetSize(std::size_t size) noexcept {
  if (IsOwned()) {
    Block()->size = static_cast<std::uint32_t>(size);
  } else {
    SetLocalSize(size);
  }
}

void ListingText::Shorten(std::size_t from, std::size_t count) noexcept {
  if (IsView()) {
    const std::uint64_t start = (word_ & PointerMask) + from;
    word_ = start | std::uint64_t{count} << 48;
    return;
  }
  char* chars = IsLocal() ? Local() : Block()->chars();
  std::memmove(chars, chars + from, count);
  SetSize(count);
}

ListingText& ListingText::AssignAny(std::string_view text) {
  if (text.size() > Capacity() || IsView()) {
    // A new text, so `text` is still readable while it is copied.
    ListingText fresh;
    fresh.Reserve(text.size(), 0);
    std::memcpy(fresh.data(), text.data(), text.size());
    fresh.SetSize(text.size());
    return *this = std::move(fresh);
  }
  char* chars = data();
  std::memmove(chars, text.data(), text.size());
  SetSize(text.size());
  return *this;
}

ListingText& ListingText::assign(std::size_t count, char c) {
  clear();
  Reserve(count, 0);
  std::memset(data(), c, count);
  SetSize(count);
  return *this;
}

ListingText& ListingText::append(std::string_view text) {
  const std::size_t old = size();
  const std::size_t total = old + text.size();
  if (total <= Capacity() && !IsView()) {
    char* chars = data();
    std::memmove(chars + old, text.data(), text.size());
    SetSize(total);
    return *this;
  }
  // The old characters and `text`, which may lie in them, are read before they are released.
  std::uint64_t word = 0;
  char* chars = reinterpret_cast<char*>(&word);
  HeapBlock* block = nullptr;
  if (total > LocalCapacity) {
    if (total > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("ListingText");
    // Growth by at least half, so that appending a few characters at a time stays linear.
    const std::size_t capacity = std::max(total, Capacity() + Capacity() / 2);
    block = NewBlock(capacity);
    block->size = static_cast<std::uint32_t>(total);
    chars = block->chars();
  }
  std::memcpy(chars, view().data(), old);
  std::memcpy(chars + old, text.data(), text.size());
  Release();
  if (block != nullptr) {
    word_ = reinterpret_cast<std::uintptr_t>(block) | OwnedTag;
  } else {
    word_ = word;
    SetLocalSize(total);
  }
  return *this;
}

void ListingText::resize(std::size_t count) {
  const std::size_t old = size();
  if (count <= old) {
    Shorten(0, count);
    return;
  }
  Reserve(count, old);
  std::memset(data() + old, 0, count - old);
  SetSize(count);
}

ListingText& ListingText::erase(std::size_t pos, std::size_t count) {
  const std::size_t length = size();
  if (pos > length) throw std::out_of_range("ListingText::erase");
  count = std::min(count, length - pos);
  if (pos == 0) {
    Shorten(count, length - count);
    return *this;
  }
  char* chars = data();
  std::memmove(chars + pos, chars + pos + count, length - pos - count);
  SetSize(length - count);
  return *this;
}

std::ostream& operator<<(std::ostream& out, const ListingText& text) { return out << text.view(); }
