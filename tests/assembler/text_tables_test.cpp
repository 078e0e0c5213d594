/*
 * Checks that a TextRow table follows its enum, with one row per value in enum order up to the
 * value named last, and that FillPlaceholders puts its texts into a pattern's {} marks from left
 * to right.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "TextTables.h"

namespace {

enum class Id { A, B, C };

constexpr TextRow<Id> InOrder[] = {{Id::A, "a"}, {Id::B, "b"}, {Id::C, "c"}};
constexpr TextRow<Id> Swapped[] = {{Id::A, "a"}, {Id::C, "c"}, {Id::B, "b"}};
constexpr TextRow<Id> Short[] = {{Id::A, "a"}, {Id::B, "b"}};

static_assert(RowsFollowEnum(InOrder, Id::C));
static_assert(!RowsFollowEnum(Swapped, Id::C), "a row out of order");
static_assert(!RowsFollowEnum(Short, Id::C), "a value without its row");

// A mark with no text left becomes empty, a text with no mark left is dropped, and a lone brace
// stays as written.
TEST(TextTablesTest, PlaceholdersAreFilledInOrder) {
  const struct {
    std::string_view pattern;
    std::initializer_list<std::string_view> inserted;
    std::string_view text;
  } cases[] = {
      {"no marks", {"x"}, "no marks"},
      {"{} and {}", {"one", "two"}, "one and two"},
      {"{}{}", {"a", "b"}, "ab"},
      {"left {} over {}", {"one"}, "left one over "},
      {"more {}", {"one", "two"}, "more one"},
      {"{", {"x"}, "{"},
      {"", {}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FillPlaceholders(c.pattern, c.inserted), c.text) << c.pattern;
  }
}

}  // namespace
