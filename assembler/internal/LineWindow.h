#pragma once
// The lines a pass works on: line i and the PrefetchDistance lines after it, made ahead so that
// the labels they look up can be prefetched (LabelIndex::Prefetch) while the pass works on
// the lines before them.

#include <array>
#include <cstddef>

#include "CompileState.h"
#include "Evaluator.h"
#include "LabelIndex.h"
#include "Listing.h"

template <typename Make>
class LineWindow {
 public:
  // make(j, line) makes line j in `line` and tells whether the pass works on it.
  LineWindow(const CompileState& state, std::size_t count, Make make)
      : state_(state), count_(count), make_(make) {
    for (std::size_t j = 0; j < Distance; ++j) Load(j);
  }

  // Line i, made when line i - PrefetchDistance was reached; makes line i + PrefetchDistance.
  ListingLine& Reach(std::size_t i) {
    Load(i + Distance);
    return lines_[i % lines_.size()];
  }

 private:
  static constexpr std::size_t Distance = LabelIndex::PrefetchDistance;

  void Load(std::size_t j) {
    if (j >= count_) return;
    ListingLine& line = lines_[j % lines_.size()];
    if (make_(j, line)) PrefetchOperandLabels(state_, line);
  }

  const CompileState& state_;
  const std::size_t count_;
  Make make_;
  std::array<ListingLine, Distance + 1> lines_;
};
