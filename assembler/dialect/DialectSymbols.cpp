#include "DialectSymbols.h"

void DialectSymbols::Reset() {
  current_.clear();
  previous_.clear();
  order_.clear();
  temporary_.clear();
  previousTemporary_.clear();
  pass_ = 0;
}

void DialectSymbols::StartPass() {
  previous_.clear();
  for (const auto& [name, entry] : current_) previous_.emplace(name, entry.value);
  current_.clear();
  order_.clear();
  previousTemporary_ = std::move(temporary_);
  temporary_.clear();
  ++pass_;
}

DialectSymbols::Define DialectSymbols::Set(const std::string& name, std::int64_t value,
                                           SourceLocation where, bool redefinable,
                                           SourceLocation& first) {
  auto [it, inserted] = current_.try_emplace(name);
  Entry& entry = it->second;
  if (!inserted) {
    SymbolDefinition& definition = order_[entry.order];
    if (!redefinable || !definition.redefinable) {
      first = definition.where;
      return Define::Duplicate;
    }
    entry.value = value;
    definition.value = value;
    return Define::Done;
  }
  entry.value = value;
  entry.pass = pass_;
  entry.order = order_.size();
  order_.push_back({name, value, where, redefinable});
  return Define::Done;
}

ExpressionValue DialectSymbols::Get(const std::string& name) const {
  if (const auto it = current_.find(name); it != current_.end()) return {it->second.value, true};
  if (const auto it = previous_.find(name); it != previous_.end()) return {it->second, true};
  return {0, false};
}

bool DialectSymbols::DefinedThisPass(const std::string& name) const {
  return current_.contains(name);
}

bool DialectSymbols::DefinedEver(const std::string& name) const {
  return current_.contains(name) || previous_.contains(name);
}

bool DialectSymbols::Settled(std::string& changed) const {
  for (const SymbolDefinition& definition : order_) {
    const auto it = previous_.find(definition.name);
    if (it == previous_.end() || it->second != current_.at(definition.name).value) {
      changed = definition.name;
      return false;
    }
  }
  if (previous_.size() != current_.size()) {
    for (const auto& [name, value] : previous_) {
      if (!current_.contains(name)) {
        changed = name;
        return false;
      }
    }
  }
  for (const auto& [number, values] : temporary_) {
    const auto before = previousTemporary_.find(number);
    if (before == previousTemporary_.end() || before->second != values) {
      changed = std::to_string(number);
      return false;
    }
  }
  return true;
}

void DialectSymbols::SetTemporary(std::int64_t number, std::int64_t value) {
  temporary_[number].push_back(value);
}

ExpressionValue DialectSymbols::Temporary(std::int64_t number, bool backward) const {
  const auto now = temporary_.find(number);
  const std::size_t reached = now == temporary_.end() ? 0 : now->second.size();
  if (backward) {
    if (reached == 0) return {0, false};
    return {now->second.back(), true};
  }
  const auto before = previousTemporary_.find(number);
  if (before == previousTemporary_.end() || before->second.size() <= reached) return {0, false};
  return {before->second[reached], true};
}
