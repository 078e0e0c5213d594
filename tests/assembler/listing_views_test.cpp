// The listing's texts point into the source where they are written as in it, and the compiler
// keeps that source for as long as its listing: the listing's lines are split again from it
// after the caller's source is gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AssemblerTestSupport.h"

namespace {

TEST(ListingViewsTest, TextsAsWrittenPointIntoTheSourceWhichOutlivesIt) {
  MIRTCompiler compiler;
  LinesLog log;
  {
    const SourceLines source = SourceOf({"SHORT EQU 3", "LONG_LABEL_NAME EQU 40000+SHORT",
                                         "LOWER_case_lab EQU long_label_name ; a comment here",
                                         "\tLD\tA,(IX+LONG_LABEL_NAME-40000) ; tabbed\tcomment"});
    ASSERT_TRUE(compiler.Compile(source, log));
  }
  const Listing& listing = compiler.listing();
  ASSERT_EQ(listing.size(), 4u);
  const ListingLine lines[] = {listing.Line(0), listing.Line(1), listing.Line(2), listing.Line(3)};
  struct Expected {
    const ListingText& text;
    std::string value;
    bool view;
  };
  const Expected cases[] = {
      {listing[0].label, "SHORT", false},  // short enough to be held in place
      {listing[1].label, "LONG_LABEL_NAME", true},
      {lines[1].label, "LONG_LABEL_NAME", true},
      {lines[1].operand1.text, "40000+SHORT", true},
      // Upper case in the code part: not as written, so a copy.
      {listing[2].label, "LOWER_CASE_LAB", false},
      {lines[2].operand1.text, "LONG_LABEL_NAME", false},
      {lines[2].comment, "; a comment here", true},
      {lines[3].operand2.text, "IX", false},
      // The splitter copies a displacement.
      {lines[3].operand2.displacement, "LONG_LABEL_NAME-40000", false},
      {lines[3].comment, "; tabbed comment", false},
  };
  for (const Expected& c : cases) {
    EXPECT_EQ(c.text, c.value);
    EXPECT_EQ(c.text.IsView(), c.view) << c.value;
  }
  EXPECT_EQ(listing[1].operand1Value, 40003);
  EXPECT_EQ(LabelValueAfter(compiler, "LOWER_CASE_LAB"), 40003);
  EXPECT_EQ(compiler.pageSize(MainPage), 3);
}

TEST(ListingViewsTest, ASecondCompileKeepsItsOwnSource) {
  MIRTCompiler compiler;
  LinesLog log;
  for (const char* label : {"FIRST_LONG_LABEL", "SECOND_LONG_LABEL"}) {
    auto source = std::make_unique<SourceLines>(SourceOf({std::string(label) + " EQU 1"}));
    ASSERT_TRUE(compiler.Compile(*source, log));
    source.reset();
    EXPECT_EQ(compiler.listing()[0].label, label);
  }
}

}  // namespace
