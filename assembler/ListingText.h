#pragma once
// The text fields of the listing records. A listing keeps seven texts for every source line,
// nearly all of them a few characters long; std::string spends 32 bytes on each, and on a
// source of half a million lines that alone was most of the assembler's memory and time.
// ListingText spends 16 and holds up to 15 characters in place (symbols workload: 141 MiB
// and 0.25 s of CPU time, 227 MiB and 0.38 s with std::string). It offers the part of
// std::string's interface the assembler uses, with the same meaning.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

class ListingText {
 public:
  static constexpr std::size_t npos = std::string_view::npos;
  // The longest text held in place; a longer one lives on the heap.
  static constexpr std::size_t LocalCapacity = 15;

  ListingText() noexcept { SetLocalSize(0); }
  explicit ListingText(std::string_view text) : ListingText() { assign(text); }
  ListingText(const ListingText& other) : ListingText() { assign(other.view()); }
  ListingText(ListingText&& other) noexcept {
    std::memcpy(raw_, other.raw_, sizeof raw_);
    other.SetLocalSize(0);
  }
  ListingText& operator=(const ListingText& other) { return assign(other.view()); }
  ListingText& operator=(ListingText&& other) noexcept {
    if (this != &other) {
      Release();
      std::memcpy(raw_, other.raw_, sizeof raw_);
      other.SetLocalSize(0);
    }
    return *this;
  }
  ListingText& operator=(std::string_view text) { return assign(text); }
  ~ListingText() {
    if (OnHeap()) delete[] HeapData();
  }

  std::size_t size() const noexcept { return OnHeap() ? HeapSize() : LocalCapacity - raw_[15]; }
  bool empty() const noexcept { return size() == 0; }
  const char* data() const noexcept { return OnHeap() ? HeapData() : Local(); }
  char* data() noexcept { return OnHeap() ? HeapData() : Local(); }
  std::string_view view() const noexcept { return {data(), size()}; }
  operator std::string_view() const noexcept { return view(); }
  std::string str() const { return std::string(view()); }

  char* begin() noexcept { return data(); }
  char* end() noexcept { return data() + size(); }
  const char* begin() const noexcept { return data(); }
  const char* end() const noexcept { return data() + size(); }
  char& operator[](std::size_t i) noexcept { return data()[i]; }
  char operator[](std::size_t i) const noexcept { return data()[i]; }
  char front() const noexcept { return data()[0]; }
  char back() const noexcept { return data()[size() - 1]; }

  // A loop rather than string_view::find: the texts are short, and its memchr call costs more
  // than the scan.
  std::size_t find(char c, std::size_t from = 0) const noexcept {
    for (std::size_t i = from; i < size(); ++i) {
      if (data()[i] == c) return i;
    }
    return npos;
  }

  // `text` may lie inside this text.
  ListingText& assign(std::string_view text) {
    // Nearly every text of a listing: no call, and a copy in at most four moves.
    if (text.size() <= LocalCapacity && !OnHeap()) {
      CopyShort(Local(), text.data(), text.size());
      SetLocalSize(text.size());
      return *this;
    }
    return AssignAny(text);
  }
  ListingText& assign(const char* first, const char* last) {
    return assign({first, std::size_t(last - first)});
  }
  ListingText& assign(std::size_t count, char c);
  ListingText& append(std::string_view text);
  ListingText& operator+=(std::string_view text) { return append(text); }
  ListingText& operator+=(char c) { return append({&c, 1}); }
  void push_back(char c) { append({&c, 1}); }
  void clear() noexcept { SetSize(0); }
  void pop_back() noexcept { SetSize(size() - 1); }
  // New characters are '\0', as with std::string.
  void resize(std::size_t count);
  ListingText& erase(std::size_t pos, std::size_t count = npos);

 private:
  // In place: the characters, then in raw_[15] the room left (15 - size), which is 0..15.
  // On the heap: the pointer, the size (4 bytes) and OnHeapTag in raw_[15]. The room held is
  // the size's next power of two (at least 32) when the block was taken, and only grows
  // between takings, so HeapCapacity() can tell it from the size without storing it.
  static constexpr unsigned char OnHeapTag = 0xFF;

  bool OnHeap() const noexcept { return raw_[15] == OnHeapTag; }
  char* Local() noexcept { return reinterpret_cast<char*>(raw_); }
  const char* Local() const noexcept { return reinterpret_cast<const char*>(raw_); }
  char* HeapData() const noexcept {
    char* pointer;
    std::memcpy(&pointer, raw_, sizeof pointer);
    return pointer;
  }
  std::size_t HeapSize() const noexcept {
    std::uint32_t length;
    std::memcpy(&length, raw_ + 8, sizeof length);
    return length;
  }
  static std::size_t HeapCapacity(std::size_t size) noexcept;
  void SetLocalSize(std::size_t size) noexcept {
    raw_[15] = static_cast<unsigned char>(LocalCapacity - size);
  }
  void SetHeap(char* pointer, std::size_t size) noexcept {
    const auto length = static_cast<std::uint32_t>(size);
    std::memcpy(raw_, &pointer, sizeof pointer);
    std::memcpy(raw_ + 8, &length, sizeof length);
    raw_[15] = OnHeapTag;
  }
  // Within the room already held.
  void SetSize(std::size_t size) noexcept {
    if (OnHeap()) {
      SetHeap(HeapData(), size);
    } else {
      SetLocalSize(size);
    }
  }
  // memmove for at most LocalCapacity characters: every byte is read before any is written,
  // so the two may overlap, and nothing outside them is touched.
  static void CopyShort(char* to, const char* from, std::size_t count) noexcept {
    if (count >= 8) {
      std::uint64_t head, tail;
      std::memcpy(&head, from, 8);
      std::memcpy(&tail, from + count - 8, 8);
      std::memcpy(to, &head, 8);
      std::memcpy(to + count - 8, &tail, 8);
    } else if (count >= 4) {
      std::uint32_t head, tail;
      std::memcpy(&head, from, 4);
      std::memcpy(&tail, from + count - 4, 4);
      std::memcpy(to, &head, 4);
      std::memcpy(to + count - 4, &tail, 4);
    } else if (count > 0) {
      const char first = from[0], middle = from[count / 2], last = from[count - 1];
      to[0] = first;
      to[count / 2] = middle;
      to[count - 1] = last;
    }
  }
  ListingText& AssignAny(std::string_view text);
  std::size_t Capacity() const noexcept {
    return OnHeap() ? HeapCapacity(HeapSize()) : LocalCapacity;
  }
  // Makes room for `size` characters, keeping the first `keep`.
  void Reserve(std::size_t size, std::size_t keep);
  void Release() noexcept;

  alignas(8) unsigned char raw_[16];
};

static_assert(sizeof(ListingText) == 16);

inline bool operator==(const ListingText& a, std::string_view b) noexcept { return a.view() == b; }
inline bool operator==(const ListingText& a, const ListingText& b) noexcept {
  return a.view() == b.view();
}
std::ostream& operator<<(std::ostream& out, const ListingText& text);
