// The pasmo and sjasmplus instruction encoder against the peers' own results: cases/dialect/
// holds each statement of sources.asm with the bytes (or the refusal) each peer gave it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "AssemblerTestSupport.h"
#include "CaseFixtures.h"
#include "Z80Encoder.h"

namespace {

// The address every statement is encoded at.
constexpr std::int32_t Origin = 32768;

// Reads a decimal or 0x-prefixed hex number with an optional leading minus, after stripping any
// number of enclosing parentheses: "((5))" gives 5 and "-0x10" gives -16. strtoll must use up all
// the digits, so "5a" or a bare "0x" gives nothing.
std::optional<std::int64_t> Number(std::string text) {
  text = Trim(text);
  while (text.size() > 2 && text.front() == '(' && text.back() == ')') {
    text = Trim(text.substr(1, text.size() - 2));
  }
  if (text.empty()) return std::nullopt;
  const bool negative = text[0] == '-';
  std::string digits = negative ? text.substr(1) : text;
  int base = 10;
  if (digits.rfind("0x", 0) == 0) {
    base = 16;
    digits = digits.substr(2);
  }
  if (digits.empty()) return std::nullopt;
  char* end = nullptr;
  const long long value = std::strtoll(digits.c_str(), &end, base);
  if (*end != '\0') return std::nullopt;
  return negative ? -value : value;
}

// Just enough of an operand parser for the fixtures: names, (name), (ix+n), (n) and numbers.
std::optional<Z80Operand> ParseOperand(Dialect dialect, const std::string& raw) {
  const std::string text = Trim(raw);
  Z80Operand op;
  // A bracketed operand is a register in brackets, an index register with a displacement, or an
  // absolute address. The name inside brackets is looked up without a dialect, unlike the bare
  // names below.
  if (text.size() > 2 && text.front() == '(' && text.back() == ')') {
    const std::string inner = Trim(text.substr(1, text.size() - 2));
    const Z80Name name = Z80NameOf(inner);
    if (name != Z80Name::None) return Z80Operand{OperandShape::InName, name, 0, true};
    const std::string head = inner.substr(0, 2);
    const Z80Name index = Z80NameOf(head);
    // The first two characters choose IX or IY, and the rest is "+n" or a signed number: "(ix+5)"
    // gives 5 and "(ix-3)" gives -3.
    if ((index == Z80Name::IX || index == Z80Name::IY) && inner.size() > 2) {
      const auto d = Number(inner.substr(inner[2] == '+' ? 3 : 2));
      if (!d) return std::nullopt;
      return Z80Operand{OperandShape::Indexed, index, *d, true};
    }
    const auto value = Number(inner);
    if (!value) return std::nullopt;
    return Z80Operand{OperandShape::Memory, Z80Name::None, *value, true};
  }
  // Bare names use the dialect's own lookup, so a name that dialect does not reserve falls through
  // to Number and fails.
  const Z80Name name = Z80NameOf(dialect, text);
  if (name != Z80Name::None) return Z80Operand{OperandShape::Name, name, 0, true};
  const auto value = Number(text);
  if (!value) return std::nullopt;
  return Z80Operand{OperandShape::Immediate, Z80Name::None, *value, true};
}

struct Statement {
  std::string mnemonic;
  std::vector<Z80Operand> operands;
};

// Nothing when an operand is none of those, as a name the dialect does not reserve is a symbol.
std::optional<Statement> Parse(Dialect dialect, const FixtureCase& c) {
  Statement statement;
  const std::string& source = c.source;
  // The mnemonic is everything before the first space; with no space the statement has no
  // operands.
  const auto space = source.find(' ');
  statement.mnemonic = source.substr(0, space);
  if (space == std::string::npos) return statement;
  std::string operand;
  int depth = 0;
  // The appended comma flushes the last operand like the others. Depth keeps a comma inside
  // parentheses from splitting an operand.
  for (char ch : source.substr(space + 1) + ",") {
    if (ch == '(') ++depth;
    if (ch == ')') --depth;
    if (ch == ',' && depth == 0) {
      const auto op = ParseOperand(dialect, operand);
      if (!op) return std::nullopt;
      statement.operands.push_back(*op);
      operand.clear();
    } else {
      operand += ch;
    }
  }
  return statement;
}

std::optional<EncodedInstruction> Encode(Dialect dialect, const Statement& statement) {
  // The second option field is true here. The fake-instruction test below shows that false refuses
  // ld hl,bc.
  return EncodeZ80({dialect, true}, statement.mnemonic, statement.operands, Origin);
}

struct Peer {
  Dialect dialect;
  const char* name;
};

class DialectEncoderTest : public testing::TestWithParam<Peer> {};

TEST_P(DialectEncoderTest, GivesThePeersBytesAndWarnings) {
  const Peer peer = GetParam();
  const auto cases = ReadFixture(std::string("dialect/") + peer.name + ".asm");
  // The lower bound on the case count keeps a fixture that failed to load, or one that shrank,
  // from passing with few checks.
  ASSERT_GT(cases.size(), 700u);
  for (const FixtureCase& c : cases) {
    const auto statement = Parse(peer.dialect, c);
    ASSERT_TRUE(statement) << c.fileLine << ": cannot read " << c.source;
    const auto encoded = Encode(peer.dialect, *statement);
    if (!encoded) {
      ADD_FAILURE() << c.fileLine << ": " << c.source << " is no instruction";
      continue;
    }
    std::string expected = c.expected;
    // An expected text ending in " warning" means the peer warned. The suffix is cut off before
    // the bytes are compared and becomes the warning expectation.
    const bool warns = expected.size() > 8 && expected.substr(expected.size() - 8) == " warning";
    if (warns) expected.resize(expected.size() - 8);
    EXPECT_TRUE(encoded->error.empty()) << c.fileLine << ": " << c.source;
    EXPECT_EQ(SpacedHex(encoded->bytes), expected) << c.fileLine << ": " << c.source;
    EXPECT_EQ(!encoded->warnings.empty(), warns) << c.fileLine << ": " << c.source;
  }
}

TEST_P(DialectEncoderTest, RefusesWhatThePeerRefuses) {
  const Peer peer = GetParam();
  const auto cases = ReadFixture(std::string("dialect/") + peer.name + "_errors.asm");
  ASSERT_GT(cases.size(), 50u);
  for (const FixtureCase& c : cases) {
    ASSERT_EQ(c.expected, "error");
    const auto statement = Parse(peer.dialect, c);
    if (!statement) continue;  // an unknown symbol: the front end's error
    const auto encoded = Encode(peer.dialect, *statement);
    EXPECT_TRUE(!encoded || !encoded->error.empty())
        << c.fileLine << ": " << c.source << " gives " << SpacedHex(encoded->bytes);
  }
}

// Before a symbol settles, every instruction already has the size it will have, and no range
// error is raised for a value that is not final.
TEST_P(DialectEncoderTest, SizeDoesNotDependOnUnknownValues) {
  const Peer peer = GetParam();
  for (const FixtureCase& c : ReadFixture(std::string("dialect/") + peer.name + ".asm")) {
    auto statement = Parse(peer.dialect, c);
    ASSERT_TRUE(statement) << c.fileLine << ": cannot read " << c.source;
    const auto known = Encode(peer.dialect, *statement);
    // Every operand except a bare or bracketed register name becomes unknown and holds 123456.
    // That value is above 65535, so any range check run on it would fail; the test requires no
    // error and the same size as the known encoding.
    for (Z80Operand& op : statement->operands) {
      if (op.shape != OperandShape::Name && op.shape != OperandShape::InName) {
        op.known = false;
        op.value = 123456;
      }
    }
    const auto unknown = Encode(peer.dialect, *statement);
    ASSERT_TRUE(known && unknown) << c.source;
    EXPECT_TRUE(unknown->error.empty()) << c.fileLine << ": " << c.source;
    EXPECT_EQ(unknown->bytes.size(), known->bytes.size()) << c.fileLine << ": " << c.source;
  }
}

// The suite runs once per peer. The peer's name forms the test name suffix and also names the
// fixture files.
INSTANTIATE_TEST_SUITE_P(Peers, DialectEncoderTest,
                         testing::Values(Peer{Dialect::Pasmo, "pasmo"},
                                         Peer{Dialect::Sjasmplus, "sjasmplus"}),
                         [](const testing::TestParamInfo<Peer>& info) {
                           return std::string(info.param.name);
                         });

TEST(DialectEncoderTest, FakesOffLeavesOnlyRealInstructions) {
  const std::vector<Z80Operand> hlBc = {{OperandShape::Name, Z80Name::HL, 0, true},
                                        {OperandShape::Name, Z80Name::BC, 0, true}};
  // With fakes on, ld hl,bc is built from two real loads, 60 69 (ld h,b then ld l,c); with fakes
  // off the same statement is an error.
  const auto on = EncodeZ80({Dialect::Sjasmplus, true}, "ld", hlBc, Origin);
  const auto off = EncodeZ80({Dialect::Sjasmplus, false}, "ld", hlBc, Origin);
  ASSERT_TRUE(on && off);
  EXPECT_EQ(SpacedHex(on->bytes), "60 69");
  EXPECT_FALSE(off->error.empty());
}

// sjasmplus itself wants a word all in lower or all in upper case; both dialects here take any.
TEST(DialectEncoderTest, TakesMnemonicsAndRegistersInAnyLetterCase) {
  const std::vector<Z80Operand> aIxh = {{OperandShape::Name, Z80NameOf("a"), 0, true},
                                        {OperandShape::Name, Z80NameOf("IXh"), 0, true}};
  for (Dialect dialect : {Dialect::Pasmo, Dialect::Sjasmplus}) {
    const auto encoded = EncodeZ80({dialect, true}, "Ld", aIxh, Origin);
    ASSERT_TRUE(encoded);
    // DD 7C is ld a,ixh: the IX prefix on the ld a,h opcode.
    EXPECT_EQ(SpacedHex(encoded->bytes), "DD 7C");
  }
  // The lookup without a dialect takes any letter case of the shared names but not hx. The
  // sjasmplus lookup also takes YL, but not the mixed-case Yl.
  EXPECT_EQ(Z80NameOf("Af'"), Z80Name::AFAlt);
  EXPECT_EQ(Z80NameOf("iyL"), Z80Name::IYL);
  EXPECT_EQ(Z80NameOf("hx"), Z80Name::None);
  EXPECT_EQ(Z80NameOf(Dialect::Pasmo, "hx"), Z80Name::None);
  EXPECT_EQ(Z80NameOf(Dialect::Sjasmplus, "YL"), Z80Name::IYL);
  EXPECT_EQ(Z80NameOf(Dialect::Sjasmplus, "Yl"), Z80Name::None);
}

TEST(DialectEncoderTest, KnowsTheMnemonicsOfEachDialect) {
  // Pasmo takes sll but not sli, sjasmplus takes SLI, Classic does not take SLL, and data
  // directives are not mnemonics. Encoding a directive such as org gives no result at all.
  EXPECT_TRUE(IsZ80Mnemonic(Dialect::Pasmo, "Ld"));
  EXPECT_TRUE(IsZ80Mnemonic(Dialect::Pasmo, "sll"));
  EXPECT_FALSE(IsZ80Mnemonic(Dialect::Pasmo, "sli"));
  EXPECT_TRUE(IsZ80Mnemonic(Dialect::Sjasmplus, "SLI"));
  EXPECT_FALSE(IsZ80Mnemonic(Dialect::Classic, "SLL"));
  EXPECT_FALSE(IsZ80Mnemonic(Dialect::Sjasmplus, "defb"));
  EXPECT_FALSE(EncodeZ80({Dialect::Pasmo, true}, "org", {}, Origin));
}

}  // namespace
