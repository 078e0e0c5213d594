/*
 * Tests ListingText, a string type that holds short texts in place, longer ones on the heap, and
 * can also point into part of another string as a view. A seeded random run performs each
 * operation on a ListingText and a std::string side by side and compares them after every step.
 * Other tests cover lengths around the in-place limit, comparison and search, a view changed by
 * every kind of step without writing to its source, and which lengths AssignView keeps as a view.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ListingText.h"

namespace {

// Every operation is done on a ListingText and on a std::string side by side; the two must
// hold the same text after each step. Lengths are drawn around the in-place limit, where the
// text moves to the heap and back.
class ModelChecker {
 public:
  // A fixed seed replays the same operation sequence, so a failing seed can be rerun.
  explicit ModelChecker(unsigned seed) : random_(seed) {}

  // Draw(0, 10) picks one of eleven operations, and 10 falls to the default, which clears.
  void Step() {
    const std::string piece = Piece();
    switch (Draw(0, 10)) {
      case 0:
        text_.assign(piece);
        model_.assign(piece);
        break;
      case 1:
        text_.append(piece);
        model_.append(piece);
        break;
      // The assignment reads from a view into the very text being replaced. Drawing count up to
      // size-from keeps substr inside the text.
      case 2: {  // a part of itself, as the splitter assigns
        const std::size_t from = Draw(0, model_.size());
        const std::size_t count = Draw(0, model_.size() - from);
        text_.assign(text_.view().substr(from, count));
        model_ = model_.substr(from, count);
        break;
      }
      // The append reads from the text it is growing. The model is copied first, so it has no such
      // overlap.
      case 3: {  // itself appended to itself
        text_.append(text_.view());
        model_ += std::string(model_);
        break;
      }
      case 4: {
        const std::size_t count = Draw(0, 40);
        text_.resize(count);
        model_.resize(count);
        break;
      }
      // pos may equal the size, and a count past the end removes only what is there, as
      // std::string::erase does.
      case 5: {
        const std::size_t pos = Draw(0, model_.size());
        const std::size_t count = Draw(0, 20);
        text_.erase(pos, count);
        model_.erase(pos, count);
        break;
      }
      // pop_back on an empty std::string is undefined, so both sides skip it when empty.
      case 6:
        if (!model_.empty()) {
          text_.pop_back();
          model_.pop_back();
        }
        break;
      case 7: {
        const char c = static_cast<char>(Draw(0, 255));
        text_.push_back(c);
        model_.push_back(c);
        break;
      }
      case 8: {
        const std::size_t count = Draw(0, 40);
        text_.assign(count, '0');
        model_.assign(count, '0');
        break;
      }
      // The target starts with a 35-character text, so the move assignment replaces a heap text.
      // Then text_ is copied back from it, leaving model_ as it was.
      case 9: {  // copies and moves keep the text and leave the source as std::string does
        ListingText copy(text_);
        ListingText moved(std::move(copy));
        EXPECT_TRUE(copy.empty());
        ListingText target(std::string_view("an earlier text longer than fifteen"));
        target = std::move(moved);
        text_ = target;
        break;
      }
      default:
        text_.clear();
        model_.clear();
        break;
    }
  }

  // ASSERT_* only leaves Check, so the test loop checks HasFatalFailure to stop and name the seed.
  void Check(int step) const {
    ASSERT_EQ(text_.size(), model_.size()) << "step " << step;
    ASSERT_EQ(text_.empty(), model_.empty()) << "step " << step;
    ASSERT_EQ(text_.view(), model_) << "step " << step;
  }

 private:
  // Both bounds are inclusive.
  std::size_t Draw(std::size_t low, std::size_t high) {
    return std::uniform_int_distribution<std::size_t>(low, high)(random_);
  }
  // Lengths from 0 to 33 span the in-place limit and its double, and each byte may be any value,
  // NUL included.
  std::string Piece() {
    std::string piece(Draw(0, 33), ' ');
    for (char& c : piece) c = static_cast<char>(Draw(0, 255));
    return piece;
  }

  std::mt19937 random_;
  ListingText text_;
  std::string model_;
};

TEST(ListingTextTest, BehavesAsStdStringUnderRandomOperations) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    ModelChecker checker(seed);
    for (int step = 0; step < 2000; ++step) {
      checker.Step();
      checker.Check(step);
      if (testing::Test::HasFatalFailure()) {
        FAIL() << "seed " << seed;
      }
    }
  }
}

// The lengths bracket 15/16 and 32/33 and go up to 1 MiB. Each character is then changed through
// the iterators and compared again.
TEST(ListingTextTest, HoldsFifteenCharactersInPlaceAndAnyLengthBeyond) {
  for (const std::size_t length : {0u, 1u, 14u, 15u, 16u, 17u, 31u, 32u, 33u, 1000u, 1u << 20}) {
    std::string model(length, 'x');
    for (std::size_t i = 0; i < length; ++i) model[i] = static_cast<char>('A' + i % 26);
    ListingText text(model);
    EXPECT_EQ(text.size(), length);
    EXPECT_EQ(text, std::string_view(model)) << length;
    // Every character can be written through the accessors.
    for (char& c : text) c = static_cast<char>(c + 1);
    for (char& c : model) c = static_cast<char>(c + 1);
    EXPECT_EQ(text, std::string_view(model)) << length;
  }
}

// find(',') is 4, the comma after "LD A". erase(12) on an 11-character text throws out_of_range,
// as std::string's would.
TEST(ListingTextTest, ComparesAndFindsAsATextView) {
  ListingText text(std::string_view("LD A,(IX+5)"));
  EXPECT_TRUE(text == "LD A,(IX+5)");
  EXPECT_FALSE(text == "LD A,(IX+5");
  EXPECT_TRUE(text != "LD");
  EXPECT_EQ(text.find(','), 4u);
  EXPECT_EQ(text.find('+', 9), ListingText::npos);
  EXPECT_EQ(text.front(), 'L');
  EXPECT_EQ(text.back(), ')');
  EXPECT_EQ(text.str(), std::string("LD A,(IX+5)"));
  EXPECT_THROW(text.erase(12), std::out_of_range);
}

// A view into a source: each step gives the text std::string would hold, and no step writes to
// the source it points into.
TEST(ListingTextTest, AViewChangesLikeAStringAndNeverWritesToItsSource) {
  // substr(14) starts after "LABEL_ONE EQU ", which is 14 characters, leaving the 17-character
  // "(IX+SOMEWHERE+10)".
  const std::string source = "LABEL_ONE EQU (IX+SOMEWHERE+10)";
  const std::string before = source;
  const struct {
    const char* name;
    void (*step)(ListingText&);
    const char* expected;
  } cases[] = {
      {"pop_back", [](ListingText& t) { t.pop_back(); }, "(IX+SOMEWHERE+10"},
      {"erase front", [](ListingText& t) { t.erase(0, 1); }, "IX+SOMEWHERE+10)"},
      {"erase middle", [](ListingText& t) { t.erase(3, 10); }, "(IX+10)"},
      {"resize shorter", [](ListingText& t) { t.resize(3); }, "(IX"},
      {"append", [](ListingText& t) { t += ",B"; }, "(IX+SOMEWHERE+10),B"},
      {"write a character", [](ListingText& t) { t[1] = 'x'; }, "(xX+SOMEWHERE+10)"},
      {"write through begin", [](ListingText& t) { *t.begin() = '['; }, "[IX+SOMEWHERE+10)"},
      {"clear", [](ListingText& t) { t.clear(); }, ""},
      {"assign", [](ListingText& t) { t = "A"; }, "A"},
  };
  for (const auto& c : cases) {
    ListingText text;
    text.AssignView(std::string_view(source).substr(14));
    ASSERT_TRUE(text.IsView()) << c.name;
    c.step(text);
    EXPECT_EQ(text, c.expected) << c.name;
    // The result must survive a move and a copy as well.
    ListingText moved(std::move(text));
    EXPECT_EQ(moved, c.expected) << c.name << ", moved";
    EXPECT_EQ(ListingText(moved), c.expected) << c.name << ", copied";
  }
  // Resizing a view past its length pads with NULs instead of reading on into the source.
  ListingText longer;
  longer.AssignView(std::string_view(source).substr(14));
  longer.resize(20);
  EXPECT_EQ(longer, std::string_view("(IX+SOMEWHERE+10)\0\0\0", 20));
  // After every case, the source string must still hold what it held before.
  EXPECT_EQ(source, before);
}

// AssignView keeps a view only when the piece is longer than LocalCapacity and at most 16383
// characters long. Both shorter and longer pieces must still hold the same text.
TEST(ListingTextTest, OnlyALongEnoughPieceIsKeptAsAView) {
  const std::string source(20000, 'A');
  for (const std::size_t length : {0u, 7u, 8u, 16383u, 16384u, 20000u}) {
    ListingText text;
    text.AssignView(std::string_view(source).substr(0, length));
    EXPECT_EQ(text.IsView(), length > ListingText::LocalCapacity && length <= 16383u) << length;
    EXPECT_EQ(text, std::string_view(source).substr(0, length)) << length;
  }
}

}  // namespace
