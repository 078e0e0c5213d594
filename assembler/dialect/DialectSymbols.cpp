/*
 * Stores the symbols of every pass in one growing entry vector with an open-addressing hash index.
 * Entries are never removed during an assembly; each is marked with the pass that last set it.
 * StartPass saves each value as the previous one, Get falls back to that value for symbols not yet
 * reached, and Settled compares the two to decide whether another pass is needed. Numbered
 * temporary labels are kept apart, as one list of values per number for this pass and the last.
 */
#include "DialectSymbols.h"

#include <utility>
#include <vector>

#include "LargePages.h"

namespace {

// FNV-1a: names are short, and a hash of our own keeps the table's layout the same everywhere.
std::uint64_t NameHash(std::string_view name) {
  // hash & mask picks a name's starting slot, and hash >> 32 is the tag stored in that slot.
  std::uint64_t hash = 0xCBF29CE484222325;
  for (const char c : name) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 0x100000001B3;
  }
  return hash;
}

// A slot's low half holds the entry index + 1, so that a zero slot always means empty.
constexpr std::uint64_t EntryMask = 0xFFFFFFFF;

}  // namespace

// Entries live for the whole assembly; a pass only marks which it has set. The index is open
// addressing: a slot holds the name's hash in its high half and the entry + 1 in its low. A
// large source has hundreds of thousands of symbols: both in large pages (LargePages.h).
struct DialectSymbols::Table {
  std::vector<Entry, LargePageAllocator<Entry>> entries;
  std::vector<std::uint64_t, LargePageAllocator<std::uint64_t>> slots;
};

DialectSymbols::DialectSymbols() : table_(std::make_unique<Table>()) {}

DialectSymbols::~DialectSymbols() = default;

void DialectSymbols::Reset() {
  table_->entries.clear();
  table_->slots.clear();
  lastSet_ = 0;
  order_.clear();
  temporary_.clear();
  previousTemporary_.clear();
  pass_ = 0;
}

void DialectSymbols::Reserve(std::size_t symbols) {
  table_->entries.reserve(symbols);
  std::size_t size = 1024;
  while (size < 2 * symbols && size < (std::size_t{1} << 26)) size *= 2;
  // The index is only ever rebuilt larger, and every existing entry must be reinserted because its
  // slot depends on the table's size.
  if (size > table_->slots.size()) {
    table_->slots.assign(size, 0);
    for (std::size_t k = 0; k < table_->entries.size(); ++k) {
      Insert(NameHash(table_->entries[k].definition.name), static_cast<std::uint32_t>(k));
    }
  }
}

void DialectSymbols::StartPass() {
  for (Entry& entry : table_->entries) {
    // hadPrevious holds only when the pass now ending set the entry. Values set before the first
    // StartPass, in pass 0, never count as a previous pass.
    entry.hadPrevious = entry.pass == pass_ && pass_ > 0;
    entry.previous = entry.definition.value;
  }
  order_.clear();
  previousTemporary_ = std::move(temporary_);
  temporary_.clear();
  ++pass_;
}

const DialectSymbols::Entry* DialectSymbols::Find(std::string_view name) const {
  // A symbol is most often read right after it was defined (X EQU Y+1 after Y EQU ...), and
  // a later pass defines them in the order the first did: both are found without the index.
  if (lastSet_ < table_->entries.size()) {
    if (table_->entries[lastSet_].definition.name == name) return &table_->entries[lastSet_];
    if (lastSet_ + 1 < table_->entries.size() &&
        table_->entries[lastSet_ + 1].definition.name == name) {
      return &table_->entries[lastSet_ + 1];
    }
  }
  if (table_->slots.empty()) return nullptr;
  const std::uint64_t hash = NameHash(name);
  const std::uint64_t tag = hash >> 32;
  const std::size_t mask = table_->slots.size() - 1;
  // A linear probe from the low bits. It ends because Set and Reserve keep the index at most half
  // full, so an empty slot always exists. A matching tag is still checked against the name,
  // because different names can share a tag.
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const std::uint64_t slot = table_->slots[i];
    if (slot == 0) return nullptr;
    if ((slot >> 32) == tag) {
      const Entry& entry = table_->entries[(slot & EntryMask) - 1];
      if (entry.definition.name == name) return &entry;
    }
  }
}

DialectSymbols::Entry* DialectSymbols::Find(std::string_view name) {
  return const_cast<Entry*>(std::as_const(*this).Find(name));
}

void DialectSymbols::Insert(std::uint64_t hash, std::uint32_t entry) {
  const std::size_t mask = table_->slots.size() - 1;
  std::size_t i = hash & mask;
  while (table_->slots[i] != 0) i = (i + 1) & mask;
  table_->slots[i] = ((hash >> 32) << 32) | (entry + 1);
}

DialectSymbols::Define DialectSymbols::Set(const std::string& name, std::int64_t value,
                                           SourceLocation where, bool redefinable,
                                           SourceLocation& first) {
  Entry* entry = Find(name);
  if (entry == nullptr) {
    // Kept at most half full, so a probe ends soon.
    if (2 * (table_->entries.size() + 1) > table_->slots.size()) {
      table_->slots.assign(table_->slots.empty() ? 1024 : 2 * table_->slots.size(), 0);
      for (std::size_t k = 0; k < table_->entries.size(); ++k) {
        Insert(NameHash(table_->entries[k].definition.name), static_cast<std::uint32_t>(k));
      }
    }
    Insert(NameHash(name), static_cast<std::uint32_t>(table_->entries.size()));
    entry = &table_->entries.emplace_back();
    entry->definition.name = name;
  } else if (entry->pass == pass_) {
    if (!redefinable || !entry->definition.redefinable) {
      first = entry->definition.where;
      return Define::Duplicate;
    }
    entry->definition.value = value;
    return Define::Done;
  }
  // A first setting in this pass, or a new entry, also records its place and kind, and becomes the
  // first entry Find checks.
  lastSet_ = static_cast<std::size_t>(entry - table_->entries.data());
  entry->pass = pass_;
  entry->definition.value = value;
  entry->definition.where = where;
  entry->definition.redefinable = redefinable;
  return Define::Done;
}

ExpressionValue DialectSymbols::Get(std::string_view name) const {
  const Entry* entry = Find(name);
  if (entry == nullptr) return {0, false};
  if (entry->pass == pass_) return {entry->definition.value, true};
  // When this pass has not reached the symbol yet, the value the last pass ended with is used, so
  // forward references resolve from the second pass on.
  if (entry->hadPrevious) return {entry->previous, true};
  return {0, false};
}

bool DialectSymbols::DefinedThisPass(std::string_view name) const {
  const Entry* entry = Find(name);
  return entry != nullptr && entry->pass == pass_;
}

bool DialectSymbols::DefinedEver(std::string_view name) const {
  const Entry* entry = Find(name);
  return entry != nullptr && (entry->pass == pass_ || entry->hadPrevious);
}

bool DialectSymbols::Settled(std::string& changed) const {
  for (const Entry& entry : table_->entries) {
    const bool now = entry.pass == pass_;
    // Not settled when a symbol was set in only one of the two passes, or was set in both with a
    // different value.
    if (now != entry.hadPrevious || (now && entry.previous != entry.definition.value)) {
      changed = entry.definition.name;
      return false;
    }
  }
  for (const auto& [number, values] : temporary_) {
    const auto before = previousTemporary_.find(number);
    // A number's temporary labels compare as whole lists: the same count and the same values in
    // the same order.
    if (before == previousTemporary_.end() || before->second != values) {
      changed = std::to_string(number);
      return false;
    }
  }
  return true;
}

const std::vector<SymbolDefinition>& DialectSymbols::Definitions() const {
  order_.clear();
  for (const Entry& entry : table_->entries) {
    // Listed in the order the entries were first created during the assembly, with one per name.
    if (entry.pass == pass_) order_.push_back(entry.definition);
  }
  return order_;
}

void DialectSymbols::SetTemporary(std::int64_t number, std::int64_t value) {
  temporary_[number].push_back(value);
}

ExpressionValue DialectSymbols::Temporary(std::int64_t number, bool backward) const {
  const auto now = temporary_.find(number);
  // reached is how many definitions of this number the pass has made so far, which places the
  // current point among them.
  const std::size_t reached = now == temporary_.end() ? 0 : now->second.size();
  if (backward) {
    if (reached == 0) return {0, false};
    return {now->second.back(), true};
  }
  const auto before = previousTemporary_.find(number);
  // For a forward reference, the previous pass's definition at index reached is the next one after
  // here. For example, with 1: defined three times last pass and once so far, 1f reads the second.
  if (before == previousTemporary_.end() || before->second.size() <= reached) return {0, false};
  return {before->second[reached], true};
}
