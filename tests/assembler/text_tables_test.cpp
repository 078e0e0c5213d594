#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <utility>

#include "TextTables.h"

namespace {

enum class Id { A, B, C };

constexpr std::array<std::pair<Id, const char*>, 3> InOrder = {
    {{Id::A, "a"}, {Id::B, "b"}, {Id::C, "c"}}};
constexpr std::array<std::pair<Id, const char*>, 3> Swapped = {
    {{Id::A, "a"}, {Id::C, "c"}, {Id::B, "b"}}};
constexpr std::array<std::pair<Id, const char*>, 2> Short = {{{Id::A, "a"}, {Id::B, "b"}}};
struct Row {
  Id id;
  std::string_view text;
};
constexpr Row Rows[] = {{Id::A, "a"}, {Id::B, "b"}, {Id::C, "c"}};

static_assert(RowsFollowEnum(InOrder, Id::C));
static_assert(RowsFollowEnum(Rows, Id::C));
static_assert(!RowsFollowEnum(Swapped, Id::C), "a row out of order");
static_assert(!RowsFollowEnum(Short, Id::C), "a value without its row");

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
