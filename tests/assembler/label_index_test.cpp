// The label index against the listing it was built from: many labels, so the table's probes
// collide and wrap, duplicates, a look-up between insertions, and a listing rebuilt smaller.
#include <gtest/gtest.h>

#include <string>

#include "AssemblerTestSupport.h"
#include "Evaluator.h"

namespace {

ListingLine Labelled(const std::string& label, std::int32_t value) {
  ListingLine line;
  line.label = label;
  line.value = value;
  return line;
}

TEST(LabelIndexTest, EveryLabelFindsItsFirstLineAmongThousands) {
  StateWithLog test;
  constexpr int Count = 3000;
  // Each label twice, the second time further down with another value; lines without a label
  // in between.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < Count; ++i) {
      test.listing.Append(Labelled(Numbered("L", i), pass * 100000 + i));
      if (i % 7 == 0) test.listing.Append(ListingLine());
    }
  }
  test.IndexLabels();
  const CompileState& state = test.state;
  for (int i = 0; i < Count; ++i) {
    const std::string name = Numbered("L", i);
    ASSERT_EQ(LabelValue(state, name), i) << name;
    ASSERT_TRUE(HasLabel(state, name)) << name;
    const std::string missing = Numbered("M", i);
    ASSERT_EQ(LabelValue(state, missing), LabelMissing) << missing;
    ASSERT_FALSE(HasLabel(state, missing)) << missing;
  }
  EXPECT_EQ(LabelValue(state, "L"), LabelMissing);
  EXPECT_EQ(LabelValue(state, "L30000"), LabelMissing);
  EXPECT_FALSE(HasLabel(state, ""));
}

// Insert holds the last few labels back before entering them; Find must see them all the same,
// whether the queue is part full, full or has wrapped, and a duplicate still held back must not
// hide the first line bearing its label.
TEST(LabelIndexTest, FindSeesEveryLabelInsertedBeforeIt) {
  constexpr int Distance = LabelIndex::PrefetchDistance;
  for (const int count : {1, Distance - 1, Distance, Distance + 1, 3 * Distance + 2}) {
    SCOPED_TRACE(count);
    Listing listing;
    for (int i = 0; i < count; ++i) listing.Append(Labelled(Numbered("L", i), i));
    listing.Append(Labelled("L0", -1));  // a duplicate, inserted last
    LabelIndex labels;
    labels.Clear(listing.size());
    for (int i = 0; i < count; ++i) {
      labels.Insert(listing, i);
      // The label just inserted and the first one, between insertions.
      ASSERT_EQ(labels.Find(listing, Numbered("L", i)), i);
      ASSERT_EQ(labels.Find(listing, "L0"), 0);
      ASSERT_EQ(labels.Find(listing, Numbered("L", i + 1)), -1);
    }
    labels.Insert(listing, count);
    EXPECT_EQ(labels.Find(listing, "L0"), 0);
    for (int i = 0; i < count; ++i) EXPECT_EQ(labels.Find(listing, Numbered("L", i)), i);
  }
}

// Labels inserted and never looked up until the listing was cut short: the lost lines' labels
// are not found, the rest are.
TEST(LabelIndexTest, ALabelInsertedIntoALineSinceCutIsNotFound) {
  Listing listing;
  for (int i = 0; i < 4; ++i) listing.Append(Labelled(Numbered("L", i), i));
  LabelIndex labels;
  labels.Clear(listing.size());
  for (int i = 0; i < 4; ++i) labels.Insert(listing, i);
  listing.Resize(2);
  EXPECT_EQ(labels.Find(listing, "L1"), 1);
  EXPECT_EQ(labels.Find(listing, "L2"), -1);
  EXPECT_EQ(labels.Find(listing, "L3"), -1);
}

TEST(LabelIndexTest, ANewSourceForgetsTheLabelsOfTheLastOne) {
  MIRTCompiler compiler;
  LinesLog log;
  std::vector<std::string> first;
  for (int i = 0; i < 500; ++i) first.push_back(Numbered("A", i) + " NOP");
  ASSERT_TRUE(compiler.Compile(SourceOf(first), log));
  EXPECT_EQ(LabelValueAfter(compiler, "A499"), 499);

  // The second source stops at its third line while being split: the labels found so far
  // answer as a scan of the listing would, and none of the first source's.
  ASSERT_FALSE(compiler.Compile(SourceOf({"X NOP", "A0 EQU 5", "HL NOP", "A499 NOP"}), log));
  EXPECT_EQ(LabelValueAfter(compiler, "X"), 0);
  EXPECT_EQ(LabelValueAfter(compiler, "A0"), ValuePending);
  EXPECT_EQ(LabelValueAfter(compiler, "A1"), LabelMissing);
  EXPECT_EQ(LabelValueAfter(compiler, "A499"), LabelMissing);

  ASSERT_TRUE(compiler.Compile(SourceOf({"A1 EQU 7", " LD A,A1"}), log));
  EXPECT_EQ(LabelValueAfter(compiler, "A1"), 7);
  EXPECT_EQ(LabelValueAfter(compiler, "A0"), LabelMissing);
}

}  // namespace
