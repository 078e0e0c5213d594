#pragma once
// The symbols of a pasmo or sjasmplus assembly, across its passes. A pass reads the values
// the previous pass ended with for symbols it has not reached yet; the passes repeat until a
// pass ends with every value as the one before it ended.

#include <cstdint>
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
  // Forgets everything: a new assembly.
  void Reset();
  // A new pass: this pass's values start empty, the last pass's stay readable.
  void StartPass();

  enum class Define { Done, Duplicate };
  // Defines the symbol in this pass. Duplicate: a fixed symbol already has a value in this
  // pass (its first definition is given in `first`).
  Define Set(const std::string& name, std::int64_t value, SourceLocation where, bool redefinable,
             SourceLocation& first);

  // The value in this pass, else the previous pass's, else unknown.
  ExpressionValue Get(const std::string& name) const;
  bool DefinedThisPass(const std::string& name) const;
  bool DefinedEver(const std::string& name) const;

  // Whether this pass ended with the values the previous pass ended with. Otherwise
  // `changed` names a symbol whose value moved.
  bool Settled(std::string& changed) const;

  // The definitions of this pass in the order they were made, one per name.
  const std::vector<SymbolDefinition>& Definitions() const { return order_; }

  // sjasmplus's numbered temporary labels (1: with 1b and 1f).
  void SetTemporary(std::int64_t number, std::int64_t value);
  // The last definition of `number` before here (backward) or the next after it, from the
  // previous pass when this pass has not reached it.
  ExpressionValue Temporary(std::int64_t number, bool backward) const;

 private:
  struct Entry {
    std::int64_t value = 0;
    int pass = -1;  // the pass that last set it
    std::size_t order = 0;
  };
  std::unordered_map<std::string, Entry> current_;
  std::unordered_map<std::string, std::int64_t> previous_;
  std::vector<SymbolDefinition> order_;
  int pass_ = 0;
  std::unordered_map<std::int64_t, std::vector<std::int64_t>> temporary_;
  std::unordered_map<std::int64_t, std::vector<std::int64_t>> previousTemporary_;
};
