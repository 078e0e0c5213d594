/*
 * Sizes Z80 instructions in pass 1 and encodes them in pass 2, both from the Instruction row found
 * for the mnemonic. In pass 1, SizeByRules tries the row's size rules in order; each rule tests
 * both operands for a name, for parentheses and indexing, and for a literal or expression probe,
 * and the first rule both operands pass gives the size. Without a CompileState the same rules only
 * ask whether some source could make the line valid. In pass 2, FormMatcher classifies each
 * operand once, then tries the forms in order and collects register codes, operand bytes and an
 * index prefix into a Taken. Apply turns the first matching form into hex, a rejection message or
 * a relative jump, and the result must match the size pass 1 recorded.
 */
#include "InstructionMatcher.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Classifiers.h"
#include "CompileState.h"
#include "Evaluator.h"
#include "InstructionTable.h"
#include "Messages.h"
#include "OperandRules.h"
#include "Statement.h"

namespace {

// Pass 1.

bool Holds(bool (*classifier)(Operand&), std::string_view text) {
  // The classifier runs on a fresh operand that carries only the text, so the test leaves the
  // line's own operand untouched.
  Operand probe;
  probe.text = text;
  return classifier(probe);
}

// Without a compile, any text but a reserved name could be a label of some source: pass 1
// stops at a reserved label before it sizes any line.
bool CouldBeKnownExpression(std::string_view text) {
  return !text.empty() && !IsReservedName(text);
}

// What the size rules ask of one operand: its name and its parentheses, read once for the
// rules a mnemonic tries, and the literal and expression tests. Without a compile's state, an
// expression is taken as known whenever some source could make it so.
class SizeFacts {
 public:
  // The name bit and the parenthesis and index flags are worked out once here and reused by every
  // rule the mnemonic tries.
  SizeFacts(const CompileState* state, const Operand& op)
      : state_(state),
        op_(op),
        nameBit_(NameBit(NameOf(op.text))),
        flags_((op.indirect ? SizeFlag::Indirect : 0) | (op.indexed ? SizeFlag::Indexed : 0)) {}

  bool Passes(const SizeTest& test) const {
    // A test with names 0 accepts any operand; otherwise the operand's name bit must be in the
    // mask.
    if (test.names != 0 && (nameBit_ & test.names) == 0) return false;
    // Every bit in need must be set and no bit in refuse may be set, so an indexed operand like
    // (IX+1) fails a test that refuses Indexed.
    if ((flags_ & test.need) != test.need || (flags_ & test.refuse) != 0) return false;
    switch (test.probe) {
      case Probe::Any:
        return true;
      case Probe::Byte:
        return Holds(IsByteValue, op_.text);
      case Probe::Character:
        return Holds(IsCharConstant, op_.text);
      case Probe::Expression:
        // With a compile, the expression must be known now; without one, any text except a
        // reserved name is accepted.
        return state_ != nullptr ? IsKnownExpression(*state_, op_.text)
                                 : CouldBeKnownExpression(op_.text);
    }
    return false;
  }

 private:
  const CompileState* state_;
  const Operand& op_;
  std::uint32_t nameBit_;
  std::uint8_t flags_;
};

// The size of the first rule that applies, or -1.
int SizeByRules(const Instruction& instruction, const CompileState* state,
                const ListingLine& line) {
  const SizeFacts operand1(state, line.operand1);
  const SizeFacts operand2(state, line.operand2);
  // Rules are tried in table order and the first rule both operands pass decides the size, so a
  // narrower rule must come before a broader one.
  for (const SizeRule& rule : instruction.sizes) {
    if (operand1.Passes(rule.operand1) && operand2.Passes(rule.operand2)) return rule.size;
  }
  return -1;
}

// Pass 2.

// What an operand is, worked out once for all the forms of its statement.
struct OperandFacts {
  explicit OperandFacts(Operand& operand)
      : op(operand), name(NameOf(operand.text)), absent(IsAbsent(operand)) {
    // Names and index registers are never values; skip the classifiers for them.
    if (name != Name::None || absent || operand.indexed) return;
    // These classifiers run only for operands that may be values; for names, absent operands and
    // indexed operands all of them stay false or empty.
    character = IsCharConstant(operand);
    byte = ByteValue(operand);
    word = WordValue(operand);
    decimal = IsDecimal(operand);
  }

  Operand& op;
  Name name;
  bool absent;
  bool character = false;
  bool decimal = false;
  std::optional<std::uint8_t> byte;
  std::optional<std::uint16_t> word;
};

// What a matching form took from its operands.
struct Taken {
  // Per operand slot: the code placed into the opcode, the number of bytes it adds after the
  // opcode, and those bytes. An indexPrefix of 0 means no prefix byte is emitted.
  std::array<int, 2> field = {0, 0};
  std::array<int, 2> width = {0, 0};  // operand bytes after the opcode: 0, 1 or 2
  std::array<std::uint16_t, 2> value = {0, 0};
  std::uint8_t indexPrefix = 0;
  bool displacement = false;
};

// No moves on to the next form; Failed ends the whole statement with EncodeError.
enum class Match { No, Yes, Failed };

int TextIndex(std::string_view text, std::span<const std::string_view> texts) {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i] == text) return static_cast<int>(i);
  }
  return -1;
}

class FormMatcher {
 public:
  FormMatcher(CompileState& state, const Instruction& instruction, ListingLine& line)
      : state_(state),
        instruction_(instruction),
        facts_{OperandFacts(line.operand1), OperandFacts(line.operand2)} {}

  Match Try(const Form& form, Taken& taken) {
    // A form can check operand 2 first. The first result other than Yes stops the form, so this
    // order decides whether a Failed from a displacement is reached before a No from the other
    // slot.
    const int first = form.secondFirst ? 1 : 0;
    const Match match = TryArg(Pick(form, first), first, taken);
    if (match != Match::Yes) return match;
    return TryArg(Pick(form, 1 - first), 1 - first, taken);
  }

 private:
  static const Arg& Pick(const Form& form, int slot) { return slot == 0 ? form.arg1 : form.arg2; }

  Match Field(Taken& taken, int slot, int code) {
    // A negative code means the operand is not in the table being searched, so the form does not
    // match.
    if (code < 0) return Match::No;
    taken.field[slot] = code;
    return Match::Yes;
  }

  Match Bytes(Taken& taken, int slot, std::uint16_t value, int width) {
    taken.value[slot] = value;
    taken.width[slot] = width;
    return Match::Yes;
  }

  Match TryArg(const Arg& arg, int slot, Taken& taken) {
    OperandFacts& facts = facts_[slot];
    const Operand& op = facts.op;
    if (arg.parens == Parens::Yes && !op.indirect) return Match::No;
    if (arg.parens == Parens::No && op.indirect) return Match::No;
    // The prefix is negative for any name other than an index register.
    const int prefix = CodeOf(IndexPrefixes, facts.name);
    switch (arg.kind) {
      case Kind::Any:
        return Match::Yes;
      case Kind::Absent:
        return facts.absent ? Match::Yes : Match::No;
      case Kind::Present:
        return facts.absent ? Match::No : Match::Yes;
      case Kind::Named:
        if (facts.name != arg.name) return Match::No;
        // A named index register such as IX also sets the prefix byte.
        if (prefix >= 0) taken.indexPrefix = static_cast<std::uint8_t>(prefix);
        return Match::Yes;
      case Kind::Register:
        return Field(taken, slot, CodeOf(RegisterCodes, facts.name));
      case Kind::RegisterBL:
        // RegisterBL takes every register code except that of A.
        if (facts.name == Name::A) return Match::No;
        return Field(taken, slot, CodeOf(RegisterCodes, facts.name));
      case Kind::Pair:
        return Field(taken, slot, CodeOf(PairCodes, facts.name));
      case Kind::PairNoHL:
        if (facts.name == Name::HL) return Match::No;
        return Field(taken, slot, CodeOf(PairCodes, facts.name));
      case Kind::StackPair:
        return Field(taken, slot, CodeOf(StackPairCodes, facts.name));
      case Kind::PairIX:
        return Field(taken, slot, CodeOf(PairCodesIX, facts.name));
      case Kind::PairIY:
        return Field(taken, slot, CodeOf(PairCodesIY, facts.name));
      case Kind::IndexRegister:
        if (prefix < 0) return Match::No;
        taken.indexPrefix = static_cast<std::uint8_t>(prefix);
        return Match::Yes;
      case Kind::Indexed: {
        if (!op.indirect || !op.indexed || prefix < 0) return Match::No;
        // A displacement that cannot be encoded is a hard failure: the statement stops here
        // instead of trying a later form.
        const auto d = DisplacementByte(state_, op, instruction_.displacement);
        if (!d) return Match::Failed;
        taken.indexPrefix = static_cast<std::uint8_t>(prefix);
        taken.displacement = true;
        return Bytes(taken, slot, *d, 1);
      }
      case Kind::Byte:
        return facts.byte ? Bytes(taken, slot, *facts.byte, 1) : Match::No;
      case Kind::Character:
        return facts.character ? Bytes(taken, slot, *facts.byte, 1) : Match::No;
      case Kind::DecimalByte:
        // The Decimal kinds take only operands that are decimal and fit the width. The NotByte and
        // NotWord kinds match an oversized decimal but take no bytes.
        return facts.decimal && facts.byte ? Bytes(taken, slot, *facts.byte, 1) : Match::No;
      case Kind::DecimalNotByte:
        return facts.decimal && !facts.byte ? Match::Yes : Match::No;
      case Kind::Word:
        return facts.word ? Bytes(taken, slot, *facts.word, 2) : Match::No;
      case Kind::DecimalWord:
        return facts.decimal && facts.word ? Bytes(taken, slot, *facts.word, 2) : Match::No;
      case Kind::DecimalNotWord:
        return facts.decimal && !facts.word ? Match::Yes : Match::No;
      case Kind::Condition:
        return Field(taken, slot, CodeOf(ConditionCodes, facts.name));
      case Kind::RelativeCondition:
        return Field(taken, slot, CodeOf(RelativeConditionCodes, facts.name));
      case Kind::BitNumber: {
        const std::string_view text = op.text;
        // Only one digit from 0 to 7 counts as a bit number, and the digit itself becomes the
        // field.
        if (text.size() != 1 || text[0] < '0' || text[0] > '7') return Match::No;
        return Field(taken, slot, text[0] - '0');
      }
      case Kind::Restart: {
        const int index = TextIndex(op.text, RestartTexts);
        // The field is eight times the position of the text in RestartTexts, so position 2 gives
        // 16.
        return Field(taken, slot, index < 0 ? -1 : 8 * index);
      }
      case Kind::InterruptMode: {
        static constexpr std::array<std::string_view, 3> Modes = {"0", "1", "2"};
        const int index = TextIndex(op.text, Modes);
        // The modes 0, 1 and 2 map to the offsets in InterruptModeOffsets instead of the digit
        // itself.
        return Field(taken, slot, index < 0 ? -1 : InterruptModeOffsets[index]);
      }
      case Kind::HalfIndex:
      case Kind::RegisterNoHL:
      case Kind::Zero:
        return Match::No;  // only in the dialect rows, which this matcher never reads
    }
    return Match::No;
  }

  CompileState& state_;
  const Instruction& instruction_;
  std::array<OperandFacts, 2> facts_;
};

std::uint8_t Opcode(const Form& form, const Instruction& instruction, const Taken& taken) {
  // The form's opcode plus the row's base, with each slot's field shifted into place; for example,
  // a field of 7 with shift 3 adds 56.
  int opcode = form.opcode + instruction.base;
  if (form.shift1 != NoField) opcode += taken.field[0] << form.shift1;
  if (form.shift2 != NoField) opcode += taken.field[1] << form.shift2;
  return static_cast<std::uint8_t>(opcode);
}

std::string Emit(const Form& form, const Instruction& instruction, const Taken& taken) {
  std::string hex;
  // The index prefix comes first, then the form's own prefix, so an indexed CB form emits the
  // index prefix, CB, d, and then the operation byte.
  if (taken.indexPrefix != 0) AppendHexBytes(hex, taken.indexPrefix, 1);
  if (form.prefix != 0) AppendHexBytes(hex, form.prefix, 1);
  const std::uint8_t opcode = Opcode(form, instruction, taken);
  // The indexed CB forms carry d before the operation byte.
  const bool opcodeLast = form.prefix == 0xCB && taken.displacement;
  if (!opcodeLast) AppendHexBytes(hex, opcode, 1);
  // A slot with width 0 adds nothing.
  for (int slot = 0; slot < 2; ++slot) {
    AppendHexBytes(hex, taken.value[slot], taken.width[slot]);
  }
  if (opcodeLast) AppendHexBytes(hex, opcode, 1);
  return hex;
}

std::string InsertedText(const Form& form, const ListingLine& line, std::int32_t offset) {
  // The form chooses what goes into its message's "{}": either operand's text or the jump offset.
  switch (form.insert) {
    case Insert::None:
      return {};
    case Insert::Operand1:
      return line.operand1.text.str();
    case Insert::Operand2:
      return line.operand2.text.str();
    case Insert::Offset:
      return std::to_string(offset);
  }
  return {};
}

void LogFormMessage(CompileState& state, const Form& form, const ListingLine& line,
                    std::int32_t offset = 0) {
  // A form without a message rejects without logging anything.
  if (!form.message) return;
  if (form.insert == Insert::None) {
    state.LogMessage(MessageText(*form.message));
  } else {
    state.LogMessage(MessageText(*form.message, InsertedText(form, line, offset)));
  }
}

// The statement's hex, or nullopt when the form rejects it.
std::optional<std::string> Apply(CompileState& state, const Instruction& instruction,
                                 const Form& form, const ListingLine& line, const Taken& taken) {
  switch (form.action) {
    case Action::Emit:
      return Emit(form, instruction, taken);
    case Action::Reject:
      LogFormMessage(state, form, line);
      return std::nullopt;
    case Action::Relative: {
      // The jump target is the slot that took two bytes. With a condition in slot 0, that slot
      // took no bytes, so the target is taken from slot 1.
      const int slot = taken.width[0] == 2 ? 0 : 1;
      const RelativeJump jump = RelativeJumpTo(line.address, taken.value[slot]);
      // A target out of range is logged together with the offset it would have needed.
      if (!jump.inRange) {
        LogFormMessage(state, form, line, jump.offset);
        return std::nullopt;
      }
      std::string hex;
      // A relative jump emits only its opcode and displacement byte; no prefix is added.
      AppendHexBytes(hex, Opcode(form, instruction, taken), 1);
      AppendHexBytes(hex, jump.byte, 1);
      return hex;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> InstructionSize(CompileState& state, const ListingLine& line) {
  const Instruction* instruction = FindInstruction(line.mnemonic);
  if (instruction == nullptr) return std::nullopt;
  // A -1 size is returned as it is, after the row's sizeError message is logged, if the row has
  // one.
  const int size = SizeByRules(*instruction, &state, line);
  if (size < 0 && instruction->sizeError) state.LogMessage(MessageText(*instruction->sizeError));
  return size;
}

bool InstructionRejectedOutright(const ListingLine& line) {
  const Instruction* instruction = FindInstruction(line.mnemonic);
  // Without a state every non-reserved expression passes, so -1 here means no source could give
  // this line a size.
  return instruction != nullptr && SizeByRules(*instruction, nullptr, line) < 0;
}

std::optional<std::string> EncodeInstruction(CompileState& state, ListingLine& line) {
  const Instruction* instruction = FindInstruction(line.mnemonic);
  if (instruction == nullptr) return std::nullopt;
  FormMatcher matcher(state, *instruction, line);
  for (const Form& form : instruction->forms) {
    // Each form starts from an empty Taken, so bytes collected by an earlier form that did not
    // match cannot leak into a later one.
    Taken taken;
    const Match match = matcher.Try(form, taken);
    if (match == Match::Failed) return EncodeError;
    if (match == Match::No) continue;
    auto hex = Apply(state, *instruction, form, line, taken);
    if (!hex) return EncodeError;
    if (hex->size() != 2 * static_cast<std::size_t>(line.size)) {
      // Pass 1 counted the statement's bytes from its raw operand texts; when an expression
      // there read differently from its value here, every later address would be wrong.
      state.LogMessage(MessageText(Message::SizeMismatch));
      return EncodeError;
    }
    return hex;
  }
  // When no form matches at all, the row's fallback message, if it has one, is logged.
  if (instruction->otherwise) state.LogMessage(MessageText(*instruction->otherwise));
  return EncodeError;
}
