/*
 * Turns a Z80 mnemonic and its parsed operands into bytes for pasmo or sjasmplus, using the forms
 * of the shared instruction table. EncodeZ80 looks the mnemonic up. An Encoding then tries each
 * form open to the dialect through a FormMatcher, which judges operand shapes only and records
 * fields, value widths and pending checks in a Taken. Emit runs those checks and writes the
 * prefixes, opcode and operand bytes. For sjasmplus the operand list is split into one group per
 * instruction, and a group the table refuses may become a sequence of fake steps. An error ends an
 * instruction through out.error, and warnings collect beside the bytes.
 */
#include "Z80Encoder.h"

#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "DialectTexts.h"
#include "InstructionTable.h"
#include "SjasmplusFakes.h"

namespace {

using Operands = std::span<const Z80Operand>;

std::uint8_t ReachOf(Dialect dialect) {
  return dialect == Dialect::Sjasmplus ? Reach::Sjasmplus : Reach::Pasmo;
}

std::string Upper(std::string_view word) {
  std::string upper(word);
  // Goes through unsigned char, so bytes above 127 never reach toupper as negative values.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The table's name for each Z80Name, in Z80Name's order; the half index registers have none.
// clang-format off
constexpr std::array<Name, 30> TableNames = {
    Name::None,
    Name::A, Name::B, Name::C, Name::D, Name::E, Name::H, Name::L, Name::I, Name::R, Name::F,
    Name::None, Name::None, Name::None, Name::None,
    Name::AF, Name::AFAlt, Name::BC, Name::DE, Name::HL, Name::SP, Name::IX, Name::IY,
    Name::NZ, Name::Z, Name::NC, Name::PO, Name::PE, Name::P, Name::M,
};
// clang-format on
static_assert(TableNames.size() == static_cast<std::size_t>(Z80Name::M) + 1);

// Indexed by Z80Name's value; the static_assert keeps the array as long as the enum. The half
// index registers map to None, so only the HalfIndex kind, which checks Z80Name directly, can
// match them.
Name TableName(Z80Name name) { return TableNames[static_cast<std::size_t>(name)]; }

struct HalfIndexCode {
  Z80Name name;
  std::uint8_t prefix;
  int code;  // H's or L's field r
};
constexpr std::array<HalfIndexCode, 4> HalfIndexCodes = {{
    {Z80Name::IXH, 0xDD, 4},
    {Z80Name::IXL, 0xDD, 5},
    {Z80Name::IYH, 0xFD, 4},
    {Z80Name::IYL, 0xFD, 5},
}};

// Which value check a matched operand still needs; matching itself looks only at shapes, so
// the form, and with it the size, never depends on a value.
enum class Check : std::uint8_t { None, Byte, Word, Displacement, Bit, Restart, Mode, Zero };

struct Taken {
  std::array<int, 2> field = {0, 0};
  std::array<int, 2> width = {0, 0};  // operand bytes after the opcode: 0, 1 or 2
  std::array<Check, 2> check = {Check::None, Check::None};
  std::uint8_t indexPrefix = 0;
  bool displacement = false;
  bool memoryAsValue = false;  // a parenthesised operand was taken as a number
};

class FormMatcher {
 public:
  // With `memoryAsValue`, a whole operand in parentheses may stand where a number does.
  FormMatcher(Operands operands, bool memoryAsValue)
      : operands_(operands), memoryAsValue_(memoryAsValue) {}

  bool Try(const Form& form, Taken& taken) const {
    // More than two operands never match a form. The three-operand RES and SET pass only their
    // first two.
    if (operands_.size() > 2) return false;
    // Both slots must match in turn. An Absent arg2 refuses a second operand, while Any accepts
    // whatever is there.
    return TryArg(form.arg1, 0, taken) && TryArg(form.arg2, 1, taken);
  }

 private:
  static bool SetPrefix(Taken& taken, std::uint8_t prefix) {
    // Both operands must agree on one index register. For example, LD IXH,IYL sets 0xDD, then asks
    // for 0xFD and fails.
    if (taken.indexPrefix != 0 && taken.indexPrefix != prefix) return false;
    taken.indexPrefix = prefix;
    return true;
  }

  static bool Field(Taken& taken, int slot, int code) {
    // A negative code makes the form fail for this name.
    if (code < 0) return false;
    taken.field[slot] = code;
    return true;
  }

  bool Value(const Arg& arg, const Z80Operand& op, Taken& taken, int slot, int width,
             Check check) const {
    const bool bare = op.shape == OperandShape::Immediate;
    const bool memory = op.shape == OperandShape::Memory;
    // A form that asks for (nn) needs a Memory operand. A bare value form takes an Immediate, or,
    // in the retry with memoryAsValue, a Memory operand too, which is then flagged.
    if (arg.parens == Parens::Yes) {
      if (!memory) return false;
    } else if (!bare) {
      if (!memory || !memoryAsValue_) return false;
      taken.memoryAsValue = true;
    }
    // Width 0 means the value becomes a field inside the opcode, as for a bit number, RST, IM or
    // zero, rather than appended bytes.
    taken.width[slot] = width;
    taken.check[slot] = check;
    return true;
  }

  bool TryArg(const Arg& arg, int slot, Taken& taken) const {
    const bool present = static_cast<std::size_t>(slot) < operands_.size();
    if (arg.kind == Kind::Any) return true;
    if (arg.kind == Kind::Absent) return !present;
    if (!present) return false;
    const Z80Operand& op = operands_[static_cast<std::size_t>(slot)];
    if (arg.kind == Kind::Present) return true;
    // Register kinds: a bare name, or one in parentheses where the row asks for them.
    const OperandShape nameShape =
        arg.parens == Parens::Yes ? OperandShape::InName : OperandShape::Name;
    const Name name = TableName(op.name);
    const bool named = op.shape == nameShape;
    switch (arg.kind) {
      case Kind::Any:
      case Kind::Absent:
      case Kind::Present:
        return true;
      case Kind::Named:
        if (!named || name != arg.name) return false;
        // Naming IX or IY in a fixed slot also fixes the prefix, so LD SP,IX gets 0xDD.
        if (name == Name::IX) return SetPrefix(taken, 0xDD);
        if (name == Name::IY) return SetPrefix(taken, 0xFD);
        return true;
      case Kind::Register:
        return named && Field(taken, slot, CodeOf(RegisterCodes, name));
      case Kind::RegisterBL:
        return named && name != Name::A && Field(taken, slot, CodeOf(RegisterCodes, name));
      case Kind::RegisterNoHL:
        return named && name != Name::H && name != Name::L &&
               Field(taken, slot, CodeOf(RegisterCodes, name));
      case Kind::Pair:
        return named && Field(taken, slot, CodeOf(PairCodes, name));
      case Kind::PairNoHL:
        return named && name != Name::HL && Field(taken, slot, CodeOf(PairCodes, name));
      case Kind::StackPair:
        return named && Field(taken, slot, CodeOf(StackPairCodes, name));
      case Kind::PairIX:
        return named && Field(taken, slot, CodeOf(PairCodesIX, name));
      case Kind::PairIY:
        return named && Field(taken, slot, CodeOf(PairCodesIY, name));
      case Kind::IndexRegister: {
        const int prefix = CodeOf(IndexPrefixes, name);
        return named && prefix >= 0 && SetPrefix(taken, static_cast<std::uint8_t>(prefix));
      }
      case Kind::HalfIndex:
        if (op.shape != OperandShape::Name) return false;
        for (const HalfIndexCode& half : HalfIndexCodes) {
          if (half.name == op.name) {
            return SetPrefix(taken, half.prefix) && Field(taken, slot, half.code);
          }
        }
        return false;
      case Kind::Indexed: {
        // A bare (IX) is (IX+0).
        const bool indexed = op.shape == OperandShape::Indexed ||
                             (op.shape == OperandShape::InName &&
                              (op.name == Z80Name::IX || op.name == Z80Name::IY));
        if (!indexed) return false;
        // The prefix follows the register inside the operand, so (IY+d) gets 0xFD.
        if (!SetPrefix(taken, op.name == Z80Name::IX ? 0xDD : 0xFD)) return false;
        taken.displacement = true;
        taken.width[slot] = 1;
        taken.check[slot] = Check::Displacement;
        return true;
      }
      case Kind::Condition:
        return named && Field(taken, slot, CodeOf(ConditionCodes, name));
      case Kind::RelativeCondition:
        return named && Field(taken, slot, CodeOf(RelativeConditionCodes, name));
      case Kind::Byte:
      case Kind::Character:
      case Kind::DecimalByte:
        return Value(arg, op, taken, slot, 1, Check::Byte);
      case Kind::Word:
      case Kind::DecimalWord:
        return Value(arg, op, taken, slot, 2, Check::Word);
      case Kind::DecimalNotByte:
      case Kind::DecimalNotWord:
        return false;  // the classic's rejections; a value is a value here
      case Kind::BitNumber:
        // Bit numbers, RST addresses and IM modes go into the opcode as fields, so their width is
        // 0.
        return Value(arg, op, taken, slot, 0, Check::Bit);
      case Kind::Restart:
        return Value(arg, op, taken, slot, 0, Check::Restart);
      case Kind::InterruptMode:
        return Value(arg, op, taken, slot, 0, Check::Mode);
      case Kind::Zero:
        return Value(arg, op, taken, slot, 0, Check::Zero);
    }
    return false;
  }

  Operands operands_;
  bool memoryAsValue_;
};

// One instruction of a statement: its settings, mnemonic and the operands of this instruction.
class Encoding {
 public:
  Encoding(const EncoderSettings& settings, const Instruction& instruction,
           std::string_view mnemonic, EncodedInstruction& out)
      : settings_(settings), instruction_(instruction), mnemonic_(mnemonic), out_(out) {}

  // Appends the instruction's bytes at `address`; false (with out.error) when refused.
  bool Encode(Operands operands, std::int32_t address) {
    const bool hasMemory = HasMemory(operands);
    // The first try reads parentheses as memory. Only when no form fits is a parenthesised number
    // taken as a value. For example, CP (5) has no memory form, so the retry encodes it as CP 5,
    // with pasmo's warning.
    if (TryForms(operands, false, address)) return true;
    // A matched form whose value check failed stops here with its own error rather than
    // BadOperands.
    if (!out_.error.empty()) return false;
    // pasmo reads JP's parenthesis as a register's and refuses a number there.
    const bool retry = hasMemory && !(Pasmo() && mnemonic_ == "JP");
    if (retry && TryForms(operands, true, address)) return true;
    if (!out_.error.empty()) return false;
    out_.error = DialectMessage(DialectText::BadOperands, {mnemonic_});
    return false;
  }

 private:
  bool Pasmo() const { return settings_.dialect == Dialect::Pasmo; }

  static bool HasMemory(Operands operands) {
    for (const Z80Operand& op : operands) {
      if (op.shape == OperandShape::Memory) return true;
    }
    return false;
  }

  bool TryForms(Operands operands, bool memoryAsValue, std::int32_t address) {
    const FormMatcher matcher(operands, memoryAsValue);
    const std::uint8_t reach = ReachOf(settings_.dialect);
    // The table's forms come before the dialect's extra forms, and the first form whose shapes
    // match decides. Later forms are never tried, even when that form's values then fail a check.
    for (std::span<const Form> forms : {instruction_.forms, instruction_.dialectForms}) {
      for (const Form& form : forms) {
        if (form.action == Action::Reject) continue;
        // A reach of zero opens a form to every dialect; otherwise the dialect's bit must be set.
        if (form.reach != 0 && (form.reach & reach) == 0) continue;
        Taken taken;
        if (!matcher.Try(form, taken)) continue;
        Emit(form, operands, taken, address);
        return out_.error.empty();
      }
    }
    return false;
  }

  void Fail(DialectText text, std::int64_t value) {
    out_.error = DialectMessage(text, {std::to_string(value)});
  }

  void Warn(DialectText text, std::int64_t value) {
    out_.warnings.push_back(DialectMessage(text, {std::to_string(value)}));
  }

  // The value's low byte or word after the peer's range rule, or the field it gives.
  std::int64_t Checked(Check check, const Z80Operand& op) {
    const std::int64_t v = op.value;
    // An unknown value encodes as 0, or as IM 0's field, without checks. The form and size were
    // chosen by shape alone, so they stay the same once the value is known.
    if (!op.known) return check == Check::Mode ? InterruptModeOffsets[0] : 0;
    const bool sjasm = settings_.dialect == Dialect::Sjasmplus;
    switch (check) {
      case Check::None:
        return v;
      case Check::Byte:
        // pasmo truncates silently; sjasmplus warns outside -256..255.
        if (sjasm && (v < -256 || v > 255)) Warn(DialectText::ByteOutOfRange, v);
        return v & 0xFF;
      case Check::Word:
        if (sjasm && (v < -65536 || v > 65535)) Warn(DialectText::WordOutOfRange, v);
        return v & 0xFFFF;
      case Check::Displacement:
        // pasmo takes d up to 255 (as d - 256); sjasmplus only a signed byte.
        if (v < -128 || v > (sjasm ? 127 : 255)) Fail(DialectText::DisplacementOutOfRange, v);
        return v & 0xFF;
      case Check::Bit:
        if (v < 0 || v > 7) Fail(DialectText::BitNumberOutOfRange, v);
        return v;
      case Check::Restart:
        // RST accepts only 0, 8, ..., 56, and the value itself is kept as the field.
        if (v < 0 || v > 56 || v % 8 != 0) Fail(DialectText::BadRestart, v);
        return v;
      case Check::Mode:
        if (v < 0 || v > 2) {
          Fail(DialectText::BadInterruptMode, v);
          return 0;
        }
        // IM's field is looked up for each mode rather than being the mode number itself.
        return InterruptModeOffsets[static_cast<std::size_t>(v)];
      case Check::Zero:
        // A zero form, such as OUT (C),0, accepts only 0; any other value is reported as bad
        // operands for the mnemonic.
        if (v != 0) out_.error = DialectMessage(DialectText::BadOperands, {mnemonic_});
        return 0;
    }
    return v;
  }

  void Emit(const Form& form, Operands operands, Taken& taken, std::int32_t address) {
    std::array<std::int64_t, 2> values = {0, 0};
    // Checks run in slot order, and a later failure overwrites an earlier error. Width-0 results
    // replace the slot's field so that they reach the opcode.
    for (std::size_t slot = 0; slot < operands.size(); ++slot) {
      if (taken.check[slot] == Check::None) continue;
      values[slot] = Checked(taken.check[slot], operands[slot]);
      if (taken.width[slot] == 0) taken.field[slot] = static_cast<int>(values[slot]);
    }
    if (taken.memoryAsValue && Pasmo() && WarnsOfParentheses(taken)) {
      out_.warnings.push_back(DialectMessage(DialectText::ValueInParentheses));
    }
    // base offsets every form of the instruction, and each field is shifted into place. For
    // example, with base 0, opcode 0x40, shift1 3, shift2 0 and fields 7 and 0, the result is
    // 0x78.
    int opcode = form.opcode + instruction_.base;
    if (form.shift1 != NoField) opcode += taken.field[0] << form.shift1;
    if (form.shift2 != NoField) opcode += taken.field[1] << form.shift2;

    std::vector<std::uint8_t>& bytes = out_.bytes;
    if (form.action == Action::Relative) {
      // The target is the word-wide slot: slot 0 when it is the only operand, slot 1 after a
      // condition.
      const std::size_t slot = taken.width[0] == 2 ? 0 : 1;
      // The offset counts from the byte after the two-byte instruction, so a jump to its own
      // address gives -2, stored as 0xFE.
      const std::int64_t offset = values[slot] - (address + 2);
      if (operands[slot].known && (offset < -128 || offset > 127)) {
        Fail(DialectText::RelativeOutOfRange, offset);
      }
      bytes.push_back(static_cast<std::uint8_t>(opcode));
      // An unknown target writes 0 and skips the range check, so the instruction is still two
      // bytes.
      bytes.push_back(operands[slot].known ? static_cast<std::uint8_t>(offset & 0xFF) : 0);
      return;
    }
    // The order is the index prefix, the form's prefix, the opcode, then the operand bytes low
    // first. For example, LD (IX+5),7 gives DD 36 05 07.
    if (taken.indexPrefix != 0) bytes.push_back(taken.indexPrefix);
    if (form.prefix != 0) bytes.push_back(form.prefix);
    // The indexed CB forms carry d before the operation byte.
    const bool opcodeLast = form.prefix == 0xCB && taken.displacement;
    if (!opcodeLast) bytes.push_back(static_cast<std::uint8_t>(opcode));
    for (std::size_t slot = 0; slot < 2; ++slot) {
      for (int i = 0; i < taken.width[slot]; ++i) {
        bytes.push_back(static_cast<std::uint8_t>((values[slot] >> (8 * i)) & 0xFF));
      }
    }
    if (opcodeLast) bytes.push_back(static_cast<std::uint8_t>(opcode));
  }

  // pasmo warns where its 8-bit operand could have been (HL): a byte beside no (IX+d).
  bool WarnsOfParentheses(const Taken& taken) const {
    static constexpr std::array<std::string_view, 9> Mnemonics = {"LD",  "ADD", "ADC", "SBC", "SUB",
                                                                  "AND", "XOR", "OR",  "CP"};
    bool listed = false;
    for (std::string_view m : Mnemonics) listed = listed || m == mnemonic_;
    // Only a one-byte value in these mnemonics warns, so CP (5) warns as CP 5. A word-wide value,
    // or any form with (IX+d), does not warn.
    return listed && !taken.displacement && (taken.width[0] == 1 || taken.width[1] == 1);
  }

  const EncoderSettings& settings_;
  const Instruction& instruction_;
  std::string_view mnemonic_;
  EncodedInstruction& out_;
};

const Instruction* Lookup(Dialect dialect, const std::string& upper) {
  // Classic has no table here, so EncodeZ80 returns nothing and IsZ80Mnemonic returns false for
  // every word.
  if (dialect == Dialect::Classic) return nullptr;
  if (const Instruction* instruction = FindInstruction(upper)) return instruction;
  const Instruction* instruction = FindDialectInstruction(upper);
  if (instruction == nullptr) return nullptr;
  // A dialect-only instruction counts only when at least one of its extra forms reaches this
  // dialect.
  for (const Form& form : instruction->dialectForms) {
    if ((form.reach & ReachOf(dialect)) != 0) return instruction;
  }
  return nullptr;
}

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words) {
    if (w == word) return true;
  }
  return false;
}

bool IsName(const Z80Operand& op, std::initializer_list<Z80Name> names) {
  if (op.shape != OperandShape::Name) return false;
  for (Z80Name name : names) {
    if (op.name == name) return true;
  }
  return false;
}

bool IsRegister8(const Z80Operand& op) {
  return IsName(
      op, {Z80Name::A, Z80Name::B, Z80Name::C, Z80Name::D, Z80Name::E, Z80Name::H, Z80Name::L});
}

bool IsCondition(const Z80Operand& op) {
  return IsName(op, {Z80Name::NZ, Z80Name::Z, Z80Name::NC, Z80Name::C, Z80Name::PO, Z80Name::PE,
                     Z80Name::P, Z80Name::M});
}

// sjasmplus reads a comma after a complete instruction as the start of another one with the
// same mnemonic: how many of the operands from `rest` make the next instruction.
std::size_t GroupSize(std::string_view mnemonic, Operands rest) {
  const std::size_t all = rest.size();
  // take caps a group at what remains, so a short operand list still forms one group.
  const auto take = [all](std::size_t n) { return n < all ? n : all; };
  if (IsOneOf(mnemonic, {"PUSH", "POP", "INC", "DEC", "DJNZ", "RST"})) return take(1);
  if (IsOneOf(mnemonic, {"SUB", "AND", "XOR", "OR", "CP"})) {
    // SUB HL,rr and SUB DE,rr are fake instructions of two operands.
    return take(IsName(rest[0], {Z80Name::HL, Z80Name::DE}) ? 2 : 1);
  }
  if (IsOneOf(mnemonic, {"ADD", "ADC", "SBC"})) {
    // A first A (or a pair) takes a second operand; anything else has A implied.
    const bool pair = IsName(
        rest[0], {Z80Name::BC, Z80Name::DE, Z80Name::HL, Z80Name::SP, Z80Name::IX, Z80Name::IY});
    // For example, ADD A,B,C is ADD A,B then ADD C with A implied, and ADD B,C is ADD B then ADD
    // C.
    return take(pair || IsName(rest[0], {Z80Name::A}) ? 2 : 1);
  }
  // For example, JP Z,x,y is JP Z,x then JP y.
  if (IsOneOf(mnemonic, {"JP", "CALL", "JR"})) return take(IsCondition(rest[0]) ? 2 : 1);
  if (IsOneOf(mnemonic, {"RL", "RLC", "RR", "RRC", "SLA", "SRA", "SRL", "SLL", "SLI"})) {
    // (IX+d),r copies the result into r.
    const bool copy = all > 1 && rest[0].shape == OperandShape::Indexed && IsRegister8(rest[1]);
    return take(copy ? 2 : 1);
  }
  if (IsOneOf(mnemonic, {"BIT"})) return take(2);
  if (IsOneOf(mnemonic, {"RES", "SET"})) {
    const bool copy = all > 2 && rest[1].shape == OperandShape::Indexed && IsRegister8(rest[2]);
    return take(copy ? 3 : 2);
  }
  if (IsOneOf(mnemonic, {"LD", "OUT"})) return take(2);
  // For example, IN (C) stands alone, while IN A,(C) takes two operands.
  if (mnemonic == "IN") return take(rest[0].shape == OperandShape::InName ? 1 : 2);
  // Any other mnemonic takes all remaining operands as one instruction.
  return all;
}

// One instruction of sjasmplus: its own extra forms first, then the table, then the fakes.
bool EncodeSjasmplus(const EncoderSettings& settings, const Instruction& instruction,
                     const std::string& mnemonic, Operands operands, std::int32_t address,
                     EncodedInstruction& out);

bool EncodeFake(const EncoderSettings& settings, const std::string& mnemonic, Operands operands,
                std::int32_t address, EncodedInstruction& out) {
  const std::optional<std::vector<FakeStep>> steps = FakeSteps(mnemonic, operands);
  if (!steps) return false;
  for (const FakeStep& step : *steps) {
    const Instruction* instruction = FindInstruction(step.mnemonic);
    if (instruction == nullptr) instruction = FindDialectInstruction(step.mnemonic);
    // Each step is placed after the bytes already in out, so its address and any relative offset
    // are correct.
    const std::int32_t at = address + static_cast<std::int32_t>(out.bytes.size());
    Encoding encoding(settings, *instruction, step.mnemonic, out);
    // A failing step stops the sequence but still returns true, since the fake was recognised; its
    // error reaches the caller in out.error.
    if (!encoding.Encode(step.operands, at)) return true;
  }
  return true;
}

bool EncodeSjasmplus(const EncoderSettings& settings, const Instruction& instruction,
                     const std::string& mnemonic, Operands operands, std::int32_t address,
                     EncodedInstruction& out) {
  // ADD, ADC and SBC with A implied.
  if (operands.size() == 1 && IsOneOf(mnemonic, {"ADD", "ADC", "SBC"})) {
    const std::array<Z80Operand, 2> withA = {Z80Operand{OperandShape::Name, Z80Name::A, 0, true},
                                             operands[0]};
    return EncodeSjasmplus(settings, instruction, mnemonic, withA, address, out);
  }
  // RES and SET (IX+d),r copy the result into r: the register's field replaces (HL)'s 6.
  if (operands.size() == 3 && IsOneOf(mnemonic, {"RES", "SET"}) && IsRegister8(operands[2])) {
    Encoding encoding(settings, instruction, mnemonic, out);
    const std::size_t start = out.bytes.size();
    if (!encoding.Encode(operands.first(2), address)) return false;
    const int r = CodeOf(RegisterCodes, TableName(operands[2].name));
    // The last byte is the operation byte of DD CB d op. For example, SET 0,(IX+1),B turns C6 into
    // C0, with B's field 0 replacing 6.
    out.bytes.back() = static_cast<std::uint8_t>(out.bytes.back() - 6 + r);
    return out.bytes.size() == start + 4;
  }
  // The table's attempt goes into its own record so that a recognised fake can replace it. The
  // fake works on a copy of out, so the bytes of earlier groups stay in out either way.
  EncodedInstruction attempt;
  Encoding encoding(settings, instruction, mnemonic, attempt);
  const bool encoded = encoding.Encode(operands, address);
  // With the fakes setting off, an instruction the table refuses keeps the table's own error.
  if (!encoded && settings.fakes) {
    EncodedInstruction fake = out;
    if (EncodeFake(settings, mnemonic, operands, address, fake)) {
      out = std::move(fake);
      return out.error.empty();
    }
  }
  out.bytes.insert(out.bytes.end(), attempt.bytes.begin(), attempt.bytes.end());
  out.warnings.insert(out.warnings.end(), attempt.warnings.begin(), attempt.warnings.end());
  out.error = attempt.error;
  // OUT with an immediate second operand encodes only through its zero form, OUT (C),0, which
  // earns the warning.
  if (encoded && mnemonic == "OUT" && operands.size() == 2 &&
      operands[1].shape == OperandShape::Immediate) {
    out.warnings.push_back(DialectMessage(DialectText::UnstableOutZero));
  }
  return encoded;
}

}  // namespace

std::optional<EncodedInstruction> EncodeZ80(const EncoderSettings& settings,
                                            std::string_view mnemonic, Operands operands,
                                            std::int32_t address) {
  const std::string upper = Upper(mnemonic);
  const Instruction* instruction = Lookup(settings.dialect, upper);
  if (instruction == nullptr) return std::nullopt;
  EncodedInstruction out;
  // pasmo takes all operands as one instruction, and a refusal still returns a result, with the
  // reason in out.error.
  if (settings.dialect != Dialect::Sjasmplus) {
    Encoding(settings, *instruction, upper, out).Encode(operands, address);
    return out;
  }
  // sjasmplus: operands beyond the instruction's own make more instructions of the mnemonic.
  std::size_t next = 0;
  // A do/while loop, so an instruction with no operands still encodes once with an empty group.
  do {
    const Operands rest = operands.subspan(next);
    const std::size_t count = rest.empty() ? 0 : GroupSize(upper, rest);
    const std::int32_t at = address + static_cast<std::int32_t>(out.bytes.size());
    // A group that fails ends the statement, and the groups already encoded stay in out.
    if (!EncodeSjasmplus(settings, *instruction, upper, rest.first(count), at, out)) break;
    next += count;
  } while (next < operands.size());
  return out;
}

bool IsZ80Mnemonic(Dialect dialect, std::string_view word) {
  // Uses the same lookup as EncodeZ80, so a word is a mnemonic exactly when encoding it would
  // reach a table entry.
  return Lookup(dialect, Upper(word)) != nullptr;
}
