#pragma once
// The rows both passes read: for each mnemonic its pass-1 size rules and its pass-2 forms,
// each list tried from the top, the first row that applies deciding.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "Messages.h"
#include "OperandRules.h"
#include "Z80Tables.h"

// Pass 1 looks at the operands as the line splitter left them.
namespace SizeFlag {
constexpr std::uint8_t Indirect = 1;
constexpr std::uint8_t Indexed = 2;
}  // namespace SizeFlag

enum class Probe : std::uint8_t { Any, Byte, Character, Expression };

struct SizeTest {
  std::uint32_t names = 0;  // NameSet the text must be one of; 0 for any text
  std::uint8_t need = 0;    // SizeFlag bits the operand must have
  std::uint8_t refuse = 0;  // SizeFlag bits it must not have
  Probe probe = Probe::Any;
};

struct SizeRule {
  SizeTest operand1;
  SizeTest operand2;
  int size;
};

// Pass 2 looks at the operands after evaluation.
enum class Kind : std::uint8_t {
  Any,
  Absent,
  Present,
  Named,              // the name in Arg::name
  Register,           // A B C D E H L, field r
  RegisterBL,         // B C D E H L, field r
  Pair,               // BC DE HL SP, field p
  PairNoHL,           // BC DE SP, field p
  StackPair,          // AF BC DE HL, field p
  PairIX,             // BC DE IX SP, field p
  PairIY,             // BC DE IY SP, field p
  IndexRegister,      // IX or IY by name: the prefix
  Indexed,            // (IX+d) or (IY+d): the prefix and d, after the displacement rule
  Byte,               // n by the byte value rule
  Character,          // a character constant as n
  DecimalByte,        // a decimal number that is a byte, as n
  DecimalNotByte,     // a decimal number that is not
  Word,               // nn by the word value rule
  DecimalWord,        // a decimal number 0..65535 as nn
  DecimalNotWord,     // a decimal number outside it
  Condition,          // NZ Z NC C PO PE P M, field cc
  RelativeCondition,  // NZ Z NC C, field cc
  BitNumber,          // 0..7, field b
  Restart,            // 0 8 .. 56, field p itself
  InterruptMode,      // 0 1 2
  // Only in the rows the pasmo and sjasmplus dialects reach.
  HalfIndex,     // IXH IXL IYH IYL: the prefix, field r of H or L
  RegisterNoHL,  // A B C D E, field r: beside a half index register
  Zero,          // the value 0 (OUT (C),0)
};

enum class Parens : std::uint8_t { Any, Yes, No };

struct Arg {
  Kind kind = Kind::Any;
  Parens parens = Parens::Any;
  Name name = Name::None;
};

enum class Action : std::uint8_t { Emit, Relative, Reject };

// The text a row's message carries.
enum class Insert : std::uint8_t { None, Operand1, Operand2, Offset };

constexpr std::int8_t NoField = -1;

struct Form {
  Arg arg1;
  Arg arg2;
  Action action = Action::Emit;
  std::uint8_t prefix = 0;  // 0, CB or ED; DD and FD come from an index operand
  std::uint8_t opcode = 0;  // added to the instruction's base
  std::int8_t shift1 = NoField;
  std::int8_t shift2 = NoField;
  // Operand 2 is matched first: its displacement is checked before operand 1 is looked at.
  bool secondFirst = false;
  std::optional<Message> message;  // Reject: logged; Relative: logged when out of range
  Insert insert = Insert::None;
  // Reach bits of the dialects that read the row; 0 for every dialect's documented rows.
  std::uint8_t reach = 0;
};

// Who reads an undocumented or peer-only row; the classic passes read none of them.
namespace Reach {
constexpr std::uint8_t Pasmo = 1;
constexpr std::uint8_t Sjasmplus = 2;
constexpr std::uint8_t Peers = Pasmo | Sjasmplus;
}  // namespace Reach

struct Instruction {
  std::string_view mnemonic;
  std::span<const SizeRule> sizes;
  std::optional<Message> sizeError;  // pass 1, when no size rule applies
  std::span<const Form> forms;
  std::optional<Message> otherwise;  // pass 2, when no form matches
  std::uint8_t base = 0;
  DisplacementMessage displacement = DisplacementMessage::Plain;
  // Tried after `forms` by the pasmo and sjasmplus dialects only, each row marked with its reach.
  std::span<const Form> dialectForms = {};
};

// nullptr when the mnemonic is not an instruction.
const Instruction* FindInstruction(std::string_view mnemonic);

// The mnemonics only the pasmo and sjasmplus dialects know (SLL, SLI); nullptr for others.
const Instruction* FindDialectInstruction(std::string_view mnemonic);
