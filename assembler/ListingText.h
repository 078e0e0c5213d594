#pragma once
// The text fields of the listing: a record's label, kept for every source line, and the nine
// texts of the line a pass works on, nearly all of them a few characters long or a piece of
// the source line as written. ListingText spends 8 bytes: up to 7 characters in place, or a
// view into a source text that outlives it (AssignView), or a block of its own on the heap.
// It offers the part of std::string's interface the assembler uses, with the same meaning;
// writing through a view's characters first copies them, so a source is never changed.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

class ListingText {
 public:
  static constexpr std::size_t npos = std::string_view::npos;
  // The longest text held in place.
  static constexpr std::size_t LocalCapacity = 7;
  // The longest view; a longer piece of a source is copied.
  static constexpr std::size_t MaxViewSize = 0x3FFF;

  ListingText() noexcept : word_(LocalTag) {}
  explicit ListingText(std::string_view text) : ListingText() { assign(text); }
  ListingText(const ListingText& other) : ListingText() { assign(other.view()); }
  ListingText(ListingText&& other) noexcept : word_(other.word_) { other.SetLocalSize(0); }
  ListingText& operator=(const ListingText& other) { return assign(other.view()); }
  ListingText& operator=(ListingText&& other) noexcept {
    if (this != &other) {
      Release();
      word_ = other.word_;
      other.SetLocalSize(0);
    }
    return *this;
  }
  ListingText& operator=(std::string_view text) { return assign(text); }
  ~ListingText() { Release(); }

  std::size_t size() const noexcept {
    if (IsLocal()) return LocalSize();
    return IsOwned() ? Block()->size : static_cast<std::size_t>((word_ >> 48) & MaxViewSize);
  }
  bool empty() const noexcept { return size() == 0; }
  const char* data() const noexcept {
    if (IsLocal()) return Local();
    return IsOwned() ? Block()->chars() : reinterpret_cast<const char*>(word_ & PointerMask);
  }
  char* data() {
    if (IsView()) MakeOwn();
    return IsLocal() ? Local() : Block()->chars();
  }
  std::string_view view() const noexcept { return {data(), size()}; }
  operator std::string_view() const noexcept { return view(); }
  std::string str() const { return std::string(view()); }
  // True while the text is a view into a source (for the tests of the layout).
  bool IsView() const noexcept { return !IsLocal() && !IsOwned(); }

  char* begin() { return data(); }
  char* end() { return data() + size(); }
  const char* begin() const noexcept { return data(); }
  const char* end() const noexcept { return data() + size(); }
  char& operator[](std::size_t i) { return data()[i]; }
  char operator[](std::size_t i) const noexcept { return data()[i]; }
  char front() const noexcept { return data()[0]; }
  char back() const noexcept { return data()[size() - 1]; }

  // A loop rather than string_view::find: the texts are short, and its memchr call costs more
  // than the scan.
  std::size_t find(char c, std::size_t from = 0) const noexcept {
    const std::string_view text = view();
    for (std::size_t i = from; i < text.size(); ++i) {
      if (text[i] == c) return i;
    }
    return npos;
  }

  // `text` may lie inside this text.
  ListingText& assign(std::string_view text) {
    // Nearly every short text of a listing: no call, and a copy in at most four moves.
    if (text.size() <= LocalCapacity && !IsOwned()) {
      std::uint64_t word = 0;
      CopyShort(reinterpret_cast<char*>(&word), text.data(), text.size());
      word_ = word;
      SetLocalSize(text.size());
      return *this;
    }
    return AssignAny(text);
  }
  ListingText& assign(const char* first, const char* last) {
    return assign({first, std::size_t(last - first)});
  }
  // `text` outlives this text and every text it is assigned to by move: a longer text is then
  // kept as a view, not copied.
  ListingText& AssignView(std::string_view text) {
    if (text.size() <= LocalCapacity || text.size() > MaxViewSize ||
        (reinterpret_cast<std::uintptr_t>(text.data()) & ~PointerMask) != 0) {
      return assign(text);
    }
    Release();
    word_ = reinterpret_cast<std::uintptr_t>(text.data()) | std::uint64_t{text.size()} << 48;
    return *this;
  }
  ListingText& assign(std::size_t count, char c);
  ListingText& append(std::string_view text);
  ListingText& operator+=(std::string_view text) { return append(text); }
  ListingText& operator+=(char c) { return append({&c, 1}); }
  void push_back(char c) { append({&c, 1}); }
  // Keeps a block of its own for the next text, as std::string does.
  void clear() noexcept {
    if (IsOwned()) {
      Block()->size = 0;
    } else {
      SetLocalSize(0);
    }
  }
  void pop_back() noexcept { Shorten(0, size() - 1); }
  // New characters are '\0', as with std::string.
  void resize(std::size_t count);
  ListingText& erase(std::size_t pos, std::size_t count = npos);

 private:
  // One 64-bit word. In place: the characters in its low seven bytes, LocalTag | size in the
  // top one. On the heap: OwnedTag | the block's address. A view: the length in bits 48-61 and
  // the characters' address below; user-space addresses take at most 48 bits.
  static constexpr std::uint64_t LocalTag = std::uint64_t{0x80} << 56;
  static constexpr std::uint64_t OwnedTag = std::uint64_t{0x40} << 56;
  static constexpr std::uint64_t PointerMask = (std::uint64_t{1} << 48) - 1;

  struct HeapBlock {
    std::uint32_t size;
    std::uint32_t capacity;
    char* chars() noexcept { return reinterpret_cast<char*>(this + 1); }
  };

  bool IsLocal() const noexcept { return (word_ & LocalTag) != 0; }
  bool IsOwned() const noexcept { return (word_ & (LocalTag | OwnedTag)) == OwnedTag; }
  std::size_t LocalSize() const noexcept { return static_cast<std::size_t>(word_ >> 56) & 0x7F; }
  char* Local() noexcept { return reinterpret_cast<char*>(&word_); }
  const char* Local() const noexcept { return reinterpret_cast<const char*>(&word_); }
  HeapBlock* Block() const noexcept { return reinterpret_cast<HeapBlock*>(word_ & PointerMask); }
  // Keeps the characters, sets the size (at most LocalCapacity).
  void SetLocalSize(std::size_t size) noexcept {
    word_ = (word_ & ((std::uint64_t{1} << 56) - 1)) | LocalTag | std::uint64_t{size} << 56;
  }
  // Keeps the characters [from, from + count) of the text, where they are.
  void Shorten(std::size_t from, std::size_t count) noexcept;
  // memmove for at most LocalCapacity characters: every byte is read before any is written,
  // so the two may overlap, and nothing outside them is touched.
  static void CopyShort(char* to, const char* from, std::size_t count) noexcept {
    if (count >= 4) {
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
    if (IsLocal()) return LocalCapacity;
    return IsOwned() ? Block()->capacity : 0;
  }
  // Makes room for `size` characters of its own, keeping the first `keep`.
  void Reserve(std::size_t size, std::size_t keep);
  // A view's characters copied, so that they can be written.
  void MakeOwn() { Reserve(size(), size()); }
  void SetSize(std::size_t size) noexcept;
  // A block for `capacity` characters, its size not set yet.
  static HeapBlock* NewBlock(std::size_t capacity);
  void Release() noexcept {
    if (IsOwned()) ::operator delete(Block());
  }

  std::uint64_t word_;
};

static_assert(sizeof(ListingText) == 8);
// The characters held in place are the word's low bytes, its top byte the tag.
static_assert(std::endian::native == std::endian::little);

inline bool operator==(const ListingText& a, std::string_view b) noexcept { return a.view() == b; }
inline bool operator==(const ListingText& a, const ListingText& b) noexcept {
  return a.view() == b.view();
}
std::ostream& operator<<(std::ostream& out, const ListingText& text);
