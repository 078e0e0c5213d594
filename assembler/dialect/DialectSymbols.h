#pragma once
// The symbols of a pasmo or sjasmplus assembly, across its passes. A pass reads the values
// the previous pass ended with for symbols it has not reached yet; the passes repeat until a
// pass ends with every value as the one before it ended.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "DialectExpression.h"

struct SourceLocation {
  int file = 0;  // index into the assembly's files
  int line = 0;  // from 1
};

struct SymbolDefinition {
  std::string name;  // full name: a local label's carries its global label
  std::int64_t value = 0;
  SourceLocation where;
  bool redefinable = false;  // DEFL and =
};

class DialectSymbols {
 public:
  DialectSymbols();
  ~DialectSymbols();

  // Forgets everything: a new assembly.
  void Reset();
  // Room for about this many symbols, so that a large source does not grow the table step by
  // step (the memory is only touched as it fills).
  void Reserve(std::size_t symbols);
  // A new pass: this pass's values start empty, the last pass's stay readable.
  void StartPass();

  enum class Define { Done, Duplicate };
  // Defines the symbol in this pass. Duplicate: a fixed symbol already has a value in this
  // pass (its first definition is given in `first`).
  Define Set(const std::string& name, std::int64_t value, SourceLocation where, bool redefinable,
             SourceLocation& first);

  // The value in this pass, else the previous pass's, else unknown.
  ExpressionValue Get(std::string_view name) const;
  bool DefinedThisPass(std::string_view name) const;
  bool DefinedEver(std::string_view name) const;

  // Whether this pass ended with the values the previous pass ended with. Otherwise
  // `changed` names a symbol whose value moved.
  bool Settled(std::string& changed) const;

  // The definitions of this pass in the order they were made, one per name (built on call).
  const std::vector<SymbolDefinition>& Definitions() const;

  // sjasmplus's numbered temporary labels (1: with 1b and 1f).
  void SetTemporary(std::int64_t number, std::int64_t value);
  // The last definition of `number` before here (backward) or the next after it, from the
  // previous pass when this pass has not reached it.
  ExpressionValue Temporary(std::int64_t number, bool backward) const;

 private:
  struct Entry {
    SymbolDefinition definition;
    std::int64_t previous = 0;
    int pass = 0;              // the last pass that set it
    bool hadPrevious = false;  // the pass before this one set it
  };
  Entry* Find(std::string_view name);
  const Entry* Find(std::string_view name) const;
  void Insert(std::uint64_t hash, std::uint32_t entry);

  // The entries and their index (DialectSymbols.cpp).
  struct Table;
  std::unique_ptr<Table> table_;
  std::size_t lastSet_ = 0;  // the entry the last Set wrote
  mutable std::vector<SymbolDefinition> order_;
  int pass_ = 0;
  std::unordered_map<std::int64_t, std::vector<std::int64_t>> temporary_;
  std::unordered_map<std::int64_t, std::vector<std::int64_t>> previousTemporary_;
};
