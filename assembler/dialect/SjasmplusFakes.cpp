/*
 * Rewrites a sjasmplus fake instruction, one the Z80 lacks, as a list of real instructions for the
 * encoder to assemble one after another. FakeSteps dispatches by operand count and mnemonic to one
 * builder per family: pair loads, LDI and LDD with operands, pair shifts, and pair arithmetic
 * through HL. Each builder returns nothing when the operands are not a fake it knows, and the
 * encoder then keeps the real instruction's result. PairHalves lists pairs in BC, DE, HL, IX, IY
 * order, so a builder limits the pairs it accepts by a row count.
 */
#include "SjasmplusFakes.h"

#include <array>

namespace {

using Operands = std::span<const Z80Operand>;
using Steps = std::vector<FakeStep>;

// A bare register operand; the final true marks its value as known.
Z80Operand Reg(Z80Name name) { return {OperandShape::Name, name, 0, true}; }

// A pair and its high and low halves.
struct Halves {
  Z80Name pair, high, low;
};
constexpr std::array<Halves, 5> PairHalves = {{
    {Z80Name::BC, Z80Name::B, Z80Name::C},
    {Z80Name::DE, Z80Name::D, Z80Name::E},
    {Z80Name::HL, Z80Name::H, Z80Name::L},
    {Z80Name::IX, Z80Name::IXH, Z80Name::IXL},
    {Z80Name::IY, Z80Name::IYH, Z80Name::IYL},
}};

// The halves of a bare pair among the first `count` rows (BC, DE, HL, IX, IY), or nothing.
const Halves* HalvesOf(const Z80Operand& op, std::size_t count = PairHalves.size()) {
  if (op.shape != OperandShape::Name) return nullptr;
  // A count of 2 admits BC and DE, 3 adds HL, and the default admits all five pairs.
  for (std::size_t i = 0; i < count; ++i) {
    if (PairHalves[i].pair == op.name) return &PairHalves[i];
  }
  return nullptr;
}

bool IsIndex(Z80Name name) { return name == Z80Name::IX || name == Z80Name::IY; }

bool IsIndexed(const Z80Operand& op) {
  return op.shape == OperandShape::Indexed ||
         (op.shape == OperandShape::InName && IsIndex(op.name));
}

// (IX+d) one byte further on.
Z80Operand Next(Z80Operand op) {
  op.shape = OperandShape::Indexed;
  // Used for the high byte of a little-endian word: LD HL,(IX+4) becomes LD L,(IX+4), then LD
  // H,(IX+5).
  op.value += 1;
  return op;
}

bool Is(const Z80Operand& op, OperandShape shape, Z80Name name) {
  return op.shape == shape && op.name == name;
}

std::optional<Steps> FakeLd(const Z80Operand& to, const Z80Operand& from) {
  const Halves* target = HalvesOf(to);
  const Halves* source = HalvesOf(from);
  if (target != nullptr && source != nullptr) {
    // Between HL and an index register, or two index registers, there is no half to copy.
    const bool viaStack = (IsIndex(to.name) || IsIndex(from.name)) && to.name != from.name &&
                          (to.name == Z80Name::HL || from.name == Z80Name::HL ||
                           (IsIndex(to.name) && IsIndex(from.name)));
    if (viaStack) return Steps{{"PUSH", {from}}, {"POP", {to}}};
    return Steps{{"LD", {Reg(target->high), Reg(source->high)}},
                 {"LD", {Reg(target->low), Reg(source->low)}}};
  }
  const Halves* pair = HalvesOf(to, 2);  // BC and DE from (HL)
  if (pair != nullptr && Is(from, OperandShape::InName, Z80Name::HL)) {
    // HL is stepped back, so it ends where it started: LD BC,(HL) gives LD C,(HL), INC HL, LD
    // B,(HL), DEC HL.
    return Steps{{"LD", {Reg(pair->low), from}},
                 {"INC", {Reg(Z80Name::HL)}},
                 {"LD", {Reg(pair->high), from}},
                 {"DEC", {Reg(Z80Name::HL)}}};
  }
  pair = HalvesOf(from, 2);
  if (pair != nullptr && Is(to, OperandShape::InName, Z80Name::HL)) {
    return Steps{{"LD", {to, Reg(pair->low)}},
                 {"INC", {Reg(Z80Name::HL)}},
                 {"LD", {to, Reg(pair->high)}},
                 {"DEC", {Reg(Z80Name::HL)}}};
  }
  pair = HalvesOf(to, 3);  // BC, DE and HL to and from (IX+d)
  if (pair != nullptr && IsIndexed(from)) {
    // The low byte is at d and the high byte at d+1, and no register moves.
    return Steps{{"LD", {Reg(pair->low), from}}, {"LD", {Reg(pair->high), Next(from)}}};
  }
  pair = HalvesOf(from, 3);
  if (pair != nullptr && IsIndexed(to)) {
    return Steps{{"LD", {to, Reg(pair->low)}}, {"LD", {Next(to), Reg(pair->high)}}};
  }
  return std::nullopt;
}

// LDI and LDD with operands: the load, then the pointer register stepped.
std::optional<Steps> FakeLdStep(bool increment, const Z80Operand& to, const Z80Operand& from) {
  const char* step = increment ? "INC" : "DEC";
  // Whichever operand is not a bare name is the pointer, so LDI A,(HL) and LDI (HL),A both step
  // HL. When both are names the pointer is a name, and the check below refuses it.
  const Z80Operand& pointer = to.shape == OperandShape::Name ? from : to;
  const Z80Operand& value = to.shape == OperandShape::Name ? to : from;
  Z80Name pointerName = pointer.name;
  if (pointer.shape != OperandShape::InName && pointer.shape != OperandShape::Indexed) {
    return std::nullopt;
  }
  // (BC) and (DE) pair only with A, as in the Z80's own LD A,(BC). HL, IX and IY may point for any
  // operand.
  const bool memoryPointer = pointerName == Z80Name::HL || IsIndex(pointerName) ||
                             ((pointerName == Z80Name::BC || pointerName == Z80Name::DE) &&
                              value.shape == OperandShape::Name && value.name == Z80Name::A);
  if (!memoryPointer) return std::nullopt;
  // With (HL) as the pointer, HL is left out as a value pair, since loading L would move the
  // pointer itself. An index pointer admits HL.
  const Halves* pair = HalvesOf(value, IsIndex(pointerName) ? 3 : 2);
  const bool halfIndex = value.shape == OperandShape::Name &&
                         (value.name == Z80Name::IXH || value.name == Z80Name::IXL ||
                          value.name == Z80Name::IYH || value.name == Z80Name::IYL);
  // No real LD moves an index half to or from memory.
  if (halfIndex) return std::nullopt;
  if (pair == nullptr) {
    // A single byte, for example LDI A,(DE), gives LD A,(DE), then INC DE.
    return Steps{{"LD", {to, from}}, {step, {Reg(pointerName)}}};
  }
  // A pair goes low byte first, the pointer stepped after each byte; sjasmplus has only LDI.
  if (!increment) return std::nullopt;
  const bool load = to.shape == OperandShape::Name;
  const auto move = [&](Z80Name half) {
    return load ? FakeStep{"LD", {Reg(half), pointer}} : FakeStep{"LD", {pointer, Reg(half)}};
  };
  // The same pointer operand is used for both bytes because the pointer itself moves. For example,
  // LDI BC,(HL) gives LD C,(HL), INC HL, LD B,(HL), INC HL, and HL ends two bytes on.
  return Steps{
      move(pair->low), {step, {Reg(pointerName)}}, move(pair->high), {step, {Reg(pointerName)}}};
}

// RL, RR and the shifts of a pair: the bit carried from one half into the other.
std::optional<Steps> FakeShift(const std::string& mnemonic, const Z80Operand& op) {
  const Halves* pair = HalvesOf(op, 3);
  if (pair == nullptr) return std::nullopt;
  const Z80Operand high = Reg(pair->high), low = Reg(pair->low);
  // RL starts at the low half so its carry-out enters the high half. RR goes the other way, and
  // SRL DE gives SRL D, then RR E.
  if (mnemonic == "RL") return Steps{{"RL", {low}}, {"RL", {high}}};
  if (mnemonic == "RR") return Steps{{"RR", {high}}, {"RR", {low}}};
  if (mnemonic == "SLA" && op.name == Z80Name::HL) return Steps{{"ADD", {op, op}}};
  if (mnemonic == "SLA" || mnemonic == "SLL" || mnemonic == "SLI") {
    return Steps{{mnemonic, {low}}, {"RL", {high}}};
  }
  if (mnemonic == "SRA" || mnemonic == "SRL") return Steps{{mnemonic, {high}}, {"RR", {low}}};
  return std::nullopt;
}

bool IsPair(const Z80Operand& op) {
  return op.shape == OperandShape::Name && (op.name == Z80Name::BC || op.name == Z80Name::DE ||
                                            op.name == Z80Name::HL || op.name == Z80Name::SP);
}

// ADD, ADC, SBC and SUB of DE go through HL, with DE and HL swapped in the operand too.
std::optional<Steps> FakeArithmetic(const std::string& mnemonic, const Z80Operand& to,
                                    Z80Operand from) {
  if (!IsPair(from)) return std::nullopt;
  const bool sub = mnemonic == "SUB";
  const std::string operation = sub ? "SBC" : mnemonic;
  const Z80Operand hl = Reg(Z80Name::HL);
  Steps steps;
  // SUB has no carry input, so OR A clears the carry first and SBC subtracts only the pair.
  if (sub) steps.push_back({"OR", {Reg(Z80Name::A)}});
  if (to.shape == OperandShape::Name && to.name == Z80Name::HL) {
    // ADD, ADC and SBC HL,rr are real instructions, so only SUB HL,rr is built here.
    if (!sub) return std::nullopt;
    steps.push_back({operation, {hl, from}});
    return steps;
  }
  if (to.shape != OperandShape::Name || to.name != Z80Name::DE) return std::nullopt;
  // Swapping DE and HL renames them inside the operand too. For example, ADD DE,BC gives EX DE,HL,
  // ADD HL,BC, EX DE,HL, and ADD DE,HL computes ADD HL,DE between the two swaps.
  if (from.name == Z80Name::DE) {
    from.name = Z80Name::HL;
  } else if (from.name == Z80Name::HL) {
    from.name = Z80Name::DE;
  }
  const FakeStep swap{"EX", {Reg(Z80Name::DE), hl}};
  steps.push_back(swap);
  steps.push_back({operation, {hl, from}});
  steps.push_back(swap);
  return steps;
}

}  // namespace

// One operand means a pair shift, and loads and arithmetic need exactly two. Any other count, or
// any other mnemonic, gives nothing.
std::optional<std::vector<FakeStep>> FakeSteps(const std::string& mnemonic, Operands operands) {
  if (operands.size() == 1) return FakeShift(mnemonic, operands[0]);
  if (operands.size() != 2) return std::nullopt;
  if (mnemonic == "LD") return FakeLd(operands[0], operands[1]);
  if (mnemonic == "LDI" || mnemonic == "LDD") {
    return FakeLdStep(mnemonic == "LDI", operands[0], operands[1]);
  }
  if (mnemonic == "ADD" || mnemonic == "ADC" || mnemonic == "SBC" || mnemonic == "SUB") {
    return FakeArithmetic(mnemonic, operands[0], operands[1]);
  }
  return std::nullopt;
}
