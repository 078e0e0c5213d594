/*
 * Holds the Z80 instruction table, which an assembler reads in two passes. Each mnemonic row
 * carries pass-1 size rules, which guess an instruction's byte count from its operand text. It
 * also carries pass-2 forms, which match parsed operands and give the prefix, the opcode and the
 * bit positions where register, pair or condition codes go. Small constexpr builders put the rows
 * together, and forms marked with a reach belong to the pasmo or sjasmplus dialects. The main
 * table is kept in mnemonic order so a compile-time name index can find a row, while the three
 * mnemonics that only dialects know sit in a short list scanned in order.
 */
#include "InstructionTable.h"

#include <algorithm>
#include <array>
#include <span>

#include "PackedText.h"

namespace {

// The tables keep the layout that shows their rows and their order.
// clang-format off

// Pass-1 tests.
constexpr std::uint32_t NameA = NameSet(Name::A);
// Each constant is a NameSet mask of register names; a text test built with one matches operand
// text naming any register in the set.
constexpr std::uint32_t NameHL = NameSet(Name::HL);
constexpr std::uint32_t NameSP = NameSet(Name::SP);
constexpr std::uint32_t NameIY = NameSet(Name::IY);
// IX and IY share one mask because they differ only in prefix, so one rule sizes both.
constexpr std::uint32_t NamesIndex = NameSet(Name::IX, Name::IY);
constexpr std::uint32_t NamesIR = NameSet(Name::I, Name::R);
// A is left out of B to L because A has rows of its own, such as LD A,(BC) and LD A,I, which the
// other registers lack.
constexpr std::uint32_t NamesBL = NameSet(Name::B, Name::C, Name::D, Name::E, Name::H, Name::L);
constexpr std::uint32_t NamesPairs = NameSet(Name::BC, Name::DE, Name::HL, Name::SP);
constexpr std::uint32_t NamesPointers = NameSet(Name::BC, Name::DE, Name::HL);
constexpr std::uint32_t NamesAHL = NameSet(Name::A, Name::HL);
// These are the registers whose LD to or from (nn) takes four bytes, an ED or index prefix plus
// opcode and address, while A and HL take three: LD (nn),DE is ED 53 nn nn, but LD (nn),HL is 22
// nn nn.
constexpr std::uint32_t NamesWide = NameSet(Name::BC, Name::DE, Name::SP, Name::IX, Name::IY);

// A test's fields are the names it wants, the flags the text must carry, the flags it must lack,
// and a probe; zero and Probe::Any set no condition, so AnyText matches any text and serves as the
// fallback at the end of rule lists.
constexpr SizeTest AnyText{};
constexpr SizeTest Text(std::uint32_t names) { return {names, 0, 0, Probe::Any}; }
constexpr SizeTest Ref(std::uint32_t names = 0) { return {names, SizeFlag::Indirect, 0, Probe::Any}; }
constexpr SizeTest IndexRef{0, SizeFlag::Indirect | SizeFlag::Indexed, 0, Probe::Any};
constexpr SizeTest IndexedText{0, SizeFlag::Indexed, 0, Probe::Any};
// Indexed sits in the third field, the flags the text must lack, so this test matches any text
// that is not IX or IY based.
constexpr SizeTest NotIndexed{0, 0, SizeFlag::Indexed, Probe::Any};
constexpr SizeTest NotRef{0, 0, SizeFlag::Indirect, Probe::Any};
constexpr SizeTest ByteText{0, 0, 0, Probe::Byte};
constexpr SizeTest CharText{0, 0, 0, Probe::Character};
constexpr SizeTest ExprText{0, 0, 0, Probe::Expression};
constexpr SizeTest RefExpr{0, SizeFlag::Indirect, 0, Probe::Expression};
constexpr SizeTest BareExpr{0, 0, SizeFlag::Indirect, Probe::Expression};

// These give fixed lengths for instructions whose size never depends on their operands.
constexpr SizeRule Size1[] = {{AnyText, AnyText, 1}};
constexpr SizeRule Size2[] = {{AnyText, AnyText, 2}};
constexpr SizeRule Size3[] = {{AnyText, AnyText, 3}};

// Pass-2 operands.
constexpr Arg Of(Kind kind, Parens parens = Parens::Any) { return {kind, parens, Name::None}; }
// Is accepts the register with or without parentheses; In accepts it only inside them, and Bare
// only without.
constexpr Arg Is(Name name) { return {Kind::Named, Parens::Any, name}; }
constexpr Arg In(Name name) { return {Kind::Named, Parens::Yes, name}; }
constexpr Arg Bare(Name name) { return {Kind::Named, Parens::No, name}; }

constexpr Arg AnyOp = Of(Kind::Any);
constexpr Arg Absent = Of(Kind::Absent);
constexpr Arg Present = Of(Kind::Present);
constexpr Arg Reg = Of(Kind::Register);
constexpr Arg RegBL = Of(Kind::RegisterBL);
constexpr Arg Pair = Of(Kind::Pair);
constexpr Arg IndexReg = Of(Kind::IndexRegister);
constexpr Arg Indexed = Of(Kind::Indexed);
constexpr Arg Byte = Of(Kind::Byte);
constexpr Arg Word = Of(Kind::Word);
constexpr Arg Condition = Of(Kind::Condition);

// shift1 and shift2 are the bit positions where the codes of the first and second operand go into
// the opcode, with NoField meaning none. LD D,E is Op(RegBL, Reg, 0x40, 3, 0), so D's code 2 goes
// to bit 3 and E's code 3 to bit 0, giving 0x40 + 0x10 + 3 = 0x53.
constexpr Form Op(Arg arg1, Arg arg2, std::uint8_t opcode, std::int8_t shift1 = NoField,
                  std::int8_t shift2 = NoField) {
  Form form;
  form.arg1 = arg1;
  form.arg2 = arg2;
  form.opcode = opcode;
  form.shift1 = shift1;
  form.shift2 = shift2;
  return form;
}

// Same as Op, with an ED prefix byte before the opcode.
constexpr Form Ed(Arg arg1, Arg arg2, std::uint8_t opcode, std::int8_t shift1 = NoField,
                  std::int8_t shift2 = NoField) {
  Form form = Op(arg1, arg2, opcode, shift1, shift2);
  form.prefix = 0xED;
  return form;
}

// Same as Op, with a CB prefix byte before the opcode.
constexpr Form Cb(Arg arg1, Arg arg2, std::uint8_t opcode, std::int8_t shift1 = NoField,
                  std::int8_t shift2 = NoField) {
  Form form = Op(arg1, arg2, opcode, shift1, shift2);
  form.prefix = 0xCB;
  return form;
}

// A jump form is a Relative action that carries the message and insertion its row passes in, so
// JR, conditional JR and DJNZ can each differ in what they report.
constexpr Form Jump(Arg arg1, Arg arg2, std::uint8_t opcode, std::int8_t shift1,
                    std::optional<Message> message, Insert insert = Insert::None) {
  Form form = Op(arg1, arg2, opcode, shift1);
  form.action = Action::Relative;
  form.message = message;
  form.insert = insert;
  return form;
}

// A match on a Reject form ends in an error with the given message, or with none when the message
// is absent, instead of producing an encoding.
constexpr Form Reject(Arg arg1, Arg arg2, std::optional<Message> message = std::nullopt,
                      Insert insert = Insert::None) {
  Form form = Op(arg1, arg2, 0);
  form.action = Action::Reject;
  form.message = message;
  form.insert = insert;
  return form;
}

// Marks the two forms, LD r,(IX+d) and BIT b,(IX+d), whose indexed operand is the second one.
constexpr Form SecondFirst(Form form) {
  form.secondFirst = true;
  return form;
}

constexpr std::optional<Message> Silent = std::nullopt;
constexpr std::optional<Message> NotFound = Message::MnemonicNotFound;

// These are the ALU bases, with the register field at bit 0. Base + 6 is the (HL) or (IX+d) form,
// 6 being the code (HL) takes in that field, and base + AluBase::Immediate is the form taking a
// byte.
constexpr std::uint8_t Add = AluBase::Add, Adc = AluBase::Adc, Sbc = AluBase::Sbc;

// LD. Without a matching size rule pass 1 rejects it without a message.
constexpr SizeRule LdSizes[] = {
    {Text(NameA), IndexRef, 3},
    {Text(NameA), RefExpr, 3},
    {Text(NameA), Ref(), 1},
    {Text(NameA), Text(NamesIR), 2},
    {Text(NameA), CharText, 2},
    {Text(NameA), ExprText, 2},
    {Text(NameA), AnyText, 1},
    {Text(NamesBL), IndexRef, 3},
    {Text(NamesBL), Ref(), 1},
    {Text(NamesBL), CharText, 2},
    {Text(NamesBL), ExprText, 2},
    {Text(NamesBL), AnyText, 1},
    {Text(NameSP), IndexedText, 2},
    {Text(NameSP), Text(NameIY), 2},
    {Text(NameSP), Text(NameHL), 1},
    {Ref(NamesPointers), Text(NameA), 1},
    {Text(NamesIR), Text(NameA), 2},
    {Ref(NameHL), CharText, 2},
    {Ref(NameHL), ExprText, 2},
    {Ref(NameHL), AnyText, 1},
    {Text(NamesPairs), BareExpr, 3},
    {Text(NamesIndex), BareExpr, 4},
    {RefExpr, Text(NamesAHL), 3},
    {RefExpr, Text(NamesWide), 4},
    {IndexRef, CharText, 4},
    {IndexRef, ExprText, 4},
    {IndexRef, AnyText, 3},
    {Text(NamesAHL), RefExpr, 3},
    {Text(NamesWide), RefExpr, 4},
};
// A needs rows of its own for (BC), (DE), I, R and (nn), which the B to L rows lack. LD A,r is
// 0x78, which is the 0x40 block with A's code 7 already at bit 3, plus the source register at bit
// 0. Pair loads put the pair code at bit 4: LD (nn),BC is ED 43 and LD (nn),SP is ED 73. HL takes
// the short 22 form instead, so it is kept out of PairNoHL.
constexpr Form LdForms[] = {
    Op(Is(Name::A), In(Name::BC), 0x0A),
    Op(Is(Name::A), In(Name::DE), 0x1A),
    Op(Is(Name::A), In(Name::HL), 0x7E),
    Op(Is(Name::A), Reg, 0x78, NoField, 0),
    Ed(Is(Name::A), Bare(Name::I), 0x57),
    Ed(Is(Name::A), Bare(Name::R), 0x5F),
    Op(Is(Name::A), Of(Kind::Byte, Parens::No), 0x3E),
    Op(RegBL, In(Name::HL), 0x46, 3),
    Op(RegBL, Reg, 0x40, 3, 0),
    // The Z80 has no LD r,(n) for these registers; a parenthesised byte is not taken as n.
    Op(RegBL, Of(Kind::Byte, Parens::No), 0x06, 3),
    Op(Is(Name::SP), IndexReg, 0xF9),
    Op(Is(Name::SP), Is(Name::HL), 0xF9),
    Op(In(Name::BC), Is(Name::A), 0x02),
    Op(In(Name::DE), Is(Name::A), 0x12),
    Op(In(Name::HL), Is(Name::A), 0x77),
    Ed(Is(Name::I), Is(Name::A), 0x47),
    Ed(Is(Name::R), Is(Name::A), 0x4F),
    Op(In(Name::HL), RegBL, 0x70, NoField, 0),
    Op(In(Name::HL), Byte, 0x36),
    Op(Of(Kind::Word, Parens::Yes), Is(Name::A), 0x32),
    Op(Of(Kind::Word, Parens::Yes), Is(Name::HL), 0x22),
    Ed(Of(Kind::Word, Parens::Yes), Of(Kind::PairNoHL), 0x43, NoField, 4),
    Op(Of(Kind::Word, Parens::Yes), IndexReg, 0x22),
    Op(Indexed, Reg, 0x70, NoField, 0),
    Op(Indexed, Byte, 0x36),
    Op(Of(Kind::Pair, Parens::No), Of(Kind::Word, Parens::No), 0x01, 4),
    Op(Of(Kind::IndexRegister, Parens::No), Of(Kind::Word, Parens::No), 0x21),
    Op(Is(Name::A), Of(Kind::Word, Parens::Yes), 0x3A),
    // (HL) here would be LD (HL),(nn), which the Z80 does not have.
    Op(Bare(Name::HL), Of(Kind::Word, Parens::Yes), 0x2A),
    Ed(Of(Kind::PairNoHL, Parens::No), Of(Kind::Word, Parens::Yes), 0x4B, 4),
    Op(Of(Kind::IndexRegister, Parens::No), Of(Kind::Word, Parens::Yes), 0x2A),
    SecondFirst(Op(Reg, Indexed, 0x46, 3)),
};

// PUSH, POP.
constexpr SizeRule StackSizes[] = {{Text(NamesIndex), AnyText, 2}, {AnyText, AnyText, 1}};
// StackPair lets AF stand where SP does, at bit 4: PUSH BC is C5 and PUSH AF is F5. IX and IY
// reuse HL's E5 and E1, and StackSizes counts their extra prefix byte.
constexpr Form PushForms[] = {Op(Of(Kind::StackPair), Absent, 0xC5, 4), Op(IndexReg, Absent, 0xE5)};
constexpr Form PopForms[] = {Op(Of(Kind::StackPair), Absent, 0xC1, 4), Op(IndexReg, Absent, 0xE1)};

// EX; EXX is operand-less.
constexpr SizeRule ExSizes[] = {{AnyText, IndexedText, 2}, {AnyText, AnyText, 1}};
// Index registers use HL's opcodes, so EX (SP),IX is E3 after the prefix, two bytes by ExSizes.
constexpr Form ExForms[] = {
    Op(In(Name::SP), Is(Name::HL), 0xE3),
    Op(In(Name::SP), IndexReg, 0xE3),
    Op(Is(Name::AF), Is(Name::AFAlt), 0x08),
    Op(Is(Name::DE), Is(Name::HL), 0xEB),
};

// ADD.
constexpr SizeRule AddSizes[] = {
    {Text(NameA), IndexRef, 3}, {Text(NameA), ByteText, 2}, {Text(NameA), CharText, 2},
    {Text(NameA), ExprText, 2}, {Text(NameA), AnyText, 1},  {Text(NameHL), AnyText, 1},
    {Text(NamesIndex), AnyText, 2},
};
// Pair codes go to bit 4 of 09, so ADD HL,DE is 19 and ADD HL,SP is 39. ADD IX and ADD IY take a
// pair kind of their own for the second operand, and their size rule counts the prefix.
constexpr Form AddForms[] = {
    Op(Is(Name::A), In(Name::HL), Add + 6),
    Op(Is(Name::A), Indexed, Add + 6),
    Op(Is(Name::A), Reg, Add, NoField, 0),
    Op(Is(Name::A), Byte, Add + AluBase::Immediate),
    Op(Is(Name::HL), Pair, 0x09, NoField, 4),
    Op(Is(Name::IX), Of(Kind::PairIX), 0x09, NoField, 4),
    Op(Is(Name::IY), Of(Kind::PairIY), 0x09, NoField, 4),
};

// ADC.
constexpr SizeRule AdcSizes[] = {
    {Text(NameA), IndexRef, 3}, {Text(NameA), ByteText, 2}, {Text(NameA), CharText, 2},
    {Text(NameA), ExprText, 2}, {Text(NameA), AnyText, 1},  {Text(NameHL), AnyText, 2},
};
// Unlike ADD, ADC takes an immediate only as a character or a decimal byte; a decimal value that
// is not a byte matches the Reject row with Message::NotOneByte.
constexpr Form AdcForms[] = {
    Op(Is(Name::A), In(Name::HL), Adc + 6),
    Op(Is(Name::A), Indexed, Adc + 6),
    Op(Is(Name::A), Reg, Adc, NoField, 0),
    Op(Is(Name::A), Of(Kind::Character), Adc + AluBase::Immediate),
    Op(Is(Name::A), Of(Kind::DecimalByte), Adc + AluBase::Immediate),
    Reject(Is(Name::A), Of(Kind::DecimalNotByte), Message::NotOneByte, Insert::Operand2),
    Ed(Is(Name::HL), Pair, 0x4A, NoField, 4),
};

// SBC.
constexpr SizeRule SbcSizes[] = {
    {Text(NameA), CharText, 2},  {Text(NameA), ExprText, 2},        {Text(NameA), IndexRef, 3},
    {Text(NameA), AnyText, 1},   {Text(NameHL), Text(NamesPairs), 2},
};
// SBC HL,ss is an ED form with the pair at bit 4: SBC HL,BC is ED 42 and SBC HL,DE is ED 52.
constexpr Form SbcForms[] = {
    Op(Is(Name::A), In(Name::HL), Sbc + 6),
    Op(Is(Name::A), Reg, Sbc, NoField, 0),
    Op(Is(Name::A), Byte, Sbc + AluBase::Immediate),
    Op(Is(Name::A), Indexed, Sbc + 6),
    Ed(Is(Name::HL), Pair, 0x42, NoField, 4),
};

// SUB, AND, XOR, OR, CP: one operand, the instruction's base is the ALU operation. They
// differ only in how they reject, which the rows put in front of the forms say.
constexpr SizeRule AndCpSizes[] = {
    {IndexRef, AnyText, 3}, {CharText, AnyText, 2}, {ExprText, AnyText, 2}, {AnyText, AnyText, 1},
};
constexpr SizeRule SubXorSizes[] = {
    {CharText, AnyText, 2}, {ExprText, AnyText, 2}, {IndexRef, AnyText, 3}, {AnyText, AnyText, 1},
};
constexpr SizeRule OrSizes[] = {
    {CharText, AnyText, 2}, {ExprText, AnyText, 2}, {IndexedText, AnyText, 3}, {AnyText, AnyText, 1},
};

// Copies the N rejection rows to the front and appends the four encodings that every one-operand
// ALU instruction shares: (HL) and (IX+d) at base + 6, a register at bit 0, and an immediate byte
// at base + AluBase::Immediate. AND, with two rejections, gets six forms.
template <std::size_t N>
constexpr std::array<Form, N + 4> AluForms(const std::array<Form, N>& rejections) {
  std::array<Form, N + 4> forms{};
  std::copy(rejections.begin(), rejections.end(), forms.begin());
  forms[N] = Op(In(Name::HL), Absent, 6);
  forms[N + 1] = Op(Indexed, Absent, 6);
  forms[N + 2] = Op(Reg, Absent, 0, 0);
  forms[N + 3] = Op(Byte, Absent, AluBase::Immediate);
  return forms;
}

// SUB, XOR and OR share one list, which rejects any second operand without a message.
constexpr auto SubXorOrForms = AluForms<1>({Reject(AnyOp, Present)});
// AND names its faults: a missing operand is reported as a mnemonic not found, and a second
// operand as an extra one.
constexpr auto AndForms = AluForms<2>(
    {Reject(Absent, AnyOp, NotFound), Reject(AnyOp, Present, Message::ExtraSecondOperand)});
// CP reports a missing operand the way AND does, but rejects a second operand without a message.
constexpr auto CpForms = AluForms<2>({Reject(Absent, AnyOp, NotFound), Reject(AnyOp, Present)});

// INC, DEC.
constexpr SizeRule IncDecSizes[] = {
    {NotIndexed, AnyText, 1}, {IndexRef, AnyText, 3}, {IndexedText, AnyText, 2},
};
// Register codes go to bit 3 and pair codes to bit 4: INC A is 0x04 + 7 * 8 = 0x3C, and INC SP is
// 0x03 + 3 * 16 = 0x33. Parens::No keeps (HL) out of the register rows; (HL) has its own row at
// 34.
constexpr Form IncForms[] = {
    Reject(AnyOp, Present),
    Op(Of(Kind::Register, Parens::No), Absent, 0x04, 3),
    Op(Of(Kind::Pair, Parens::No), Absent, 0x03, 4),
    Op(Of(Kind::IndexRegister, Parens::No), Absent, 0x23),
    Op(In(Name::HL), Absent, 0x34),
    Op(Indexed, Absent, 0x34),
};
// DEC mirrors INC one step up: DEC B is 05, DEC BC is 0B and DEC (HL) is 35.
constexpr Form DecForms[] = {
    Reject(AnyOp, Present),
    Op(Of(Kind::Register, Parens::No), Absent, 0x05, 3),
    Op(Of(Kind::Pair, Parens::No), Absent, 0x0B, 4),
    Op(Of(Kind::IndexRegister, Parens::No), Absent, 0x2B),
    Op(In(Name::HL), Absent, 0x35),
    Op(Indexed, Absent, 0x35),
};

// JP.
constexpr SizeRule JpSizes[] = {
    {NotRef, AnyText, 3}, {IndexRef, AnyText, 2}, {Ref(NameHL), AnyText, 1}, {AnyText, AnyText, 3},
};
// The condition code goes to bit 3, so JP Z,nn is C2 + 1 * 8 = CA. JP (HL), JP (IX) and JP (IY)
// all share E9, the index forms coming after their prefix.
constexpr Form JpForms[] = {
    Op(In(Name::HL), Absent, 0xE9),
    // JP (IX+d) jumps to IX: the displacement is ignored.
    Op(Of(Kind::IndexRegister, Parens::Yes), Absent, 0xE9),
    Op(Word, Absent, 0xC3),
    Op(Condition, Word, 0xC2, 3),
};

// JR and DJNZ are two bytes, CALL three (Size2, Size3).
constexpr Form JrForms[] = {
    Jump(Word, Absent, 0x18, NoField, Message::RelativeJumpOutOfRange, Insert::Offset),
    Jump(Of(Kind::RelativeCondition), Word, 0x20, 3, Silent),
};
// DJNZ has no condition form; its one relative form carries its own out-of-range message.
constexpr Form DjnzForms[] = {Jump(Word, Absent, 0x10, NoField, Message::DjnzOutOfRange)};
// CALL takes only decimal word addresses. With no operands it reports them missing, a bad decimal
// address in either place is rejected as a bad address, and CALL cc,nn puts the condition at bit 3
// of C4, so CALL Z,nn is CC.
constexpr Form CallForms[] = {
    Reject(Absent, Absent, Message::OperandsMissing),
    Reject(Of(Kind::DecimalNotWord), AnyOp, Message::BadAddress, Insert::Operand1),
    Op(Of(Kind::DecimalWord), Absent, 0xCD),
    Reject(AnyOp, Of(Kind::DecimalNotWord), Message::BadAddress, Insert::Operand2),
    Op(Condition, Of(Kind::DecimalWord), 0xC4, 3),
};

// RET and RST are one byte, IM two.
constexpr Form RetForms[] = {Op(Absent, Absent, 0xC9), Op(Condition, Absent, 0xC0, 3)};
// The restart's code goes in at bit 0 of C7.
constexpr Form RstForms[] = {Op(Of(Kind::Restart), Absent, 0xC7, 0)};
// The mode's code goes in at bit 0 of ED 46, and Size2 counts the prefix.
constexpr Form ImForms[] = {Ed(Of(Kind::InterruptMode), Absent, 0x46, 0)};

// Rotates and shifts with an operand (CB group); the instruction's base is the operation.
constexpr SizeRule RotateSizes[] = {{IndexRef, AnyText, 4}, {AnyText, AnyText, 2}};
// Any second operand is rejected without a message. By RotateSizes, (IX+d) takes four bytes: the
// prefix, CB, the displacement and the opcode.
constexpr Form RotateForms[] = {
    Reject(AnyOp, Present),
    Cb(In(Name::HL), Absent, 6),
    Cb(Reg, Absent, 0, 0),
    Cb(Indexed, Absent, 6),
};

// BIT, RES, SET (CB group); the instruction's base is the operation.
constexpr SizeRule BitSizes[] = {{AnyText, IndexRef, 4}, {AnyText, AnyText, 2}};
// The bit number goes to bit 3 of the base and the register to bit 0, so BIT 3,C is the base plus
// 3 * 8 + 1; (HL) and (IX+d) take register code 6.
constexpr Form BitForms[] = {
    SecondFirst(Cb(Of(Kind::BitNumber), Indexed, 6, 3)),
    Cb(Of(Kind::BitNumber), In(Name::HL), 6, 3),
    Cb(Of(Kind::BitNumber), Reg, 0, 3, 0),
};

// IN and OUT are two bytes.
constexpr Form InForms[] = {
    Ed(In(Name::HL), In(Name::C), 0x70),
    Ed(Reg, In(Name::C), 0x40, 3),
    Op(Is(Name::A), Of(Kind::Byte, Parens::Yes), 0xDB),
};
// The register goes to bit 3 of ED 41, so OUT (C),A is ED 79; OUT (n),A is D3 followed by the port
// byte.
constexpr Form OutForms[] = {
    Ed(In(Name::C), Reg, 0x41, NoField, 3),
    Op(Of(Kind::Byte, Parens::Yes), Is(Name::A), 0xD3),
};

// Operand-less instructions; the instruction's base is the opcode.
constexpr Form PlainForms[] = {Op(Absent, Absent, 0)};
// Size2 covers the ED prefix plus the opcode that the row's base supplies.
constexpr Form EdForms[] = {Ed(Absent, Absent, 0)};

// Rows only the pasmo and sjasmplus dialects read: the undocumented forms both peers take,
// and the forms only sjasmplus takes.
constexpr Form Peers(Form form) {
  // Reach::Peers marks a form that both pasmo and sjasmplus read.
  form.reach = Reach::Peers;
  return form;
}
constexpr Form PasmoOnly(Form form) {
  form.reach = Reach::Pasmo;
  return form;
}
constexpr Form Sjasm(Form form) {
  form.reach = Reach::Sjasmplus;
  return form;
}

// Only the dialect rows below use these two operand kinds.
constexpr Arg Half = Of(Kind::HalfIndex);
constexpr Arg RegNoHL = Of(Kind::RegisterNoHL);

// Half-index loads reuse the LD r,r' and LD r,n layouts: 0x40 with codes at bits 3 and 0, and 0x06
// with the target at bit 3.
constexpr Form LdDialect[] = {
    Peers(Op(Half, Half, 0x40, 3, 0)),
    Peers(Op(Half, RegNoHL, 0x40, 3, 0)),
    Peers(Op(RegNoHL, Half, 0x40, 3, 0)),
    Peers(Op(Half, Of(Kind::Byte, Parens::No), 0x06, 3)),
    // pasmo also puts the prefix before H and L, which then name the same half registers.
    PasmoOnly(Op(Half, Reg, 0x40, 3, 0)),
    PasmoOnly(Op(Reg, Half, 0x40, 3, 0)),
};
// The ALU, INC and DEC half-index forms follow the same register layouts as their documented
// counterparts.
constexpr Form AddDialect[] = {Peers(Op(Is(Name::A), Half, Add, NoField, 0))};
constexpr Form AdcDialect[] = {Peers(Op(Is(Name::A), Half, Adc, NoField, 0))};
constexpr Form SbcDialect[] = {Peers(Op(Is(Name::A), Half, Sbc, NoField, 0))};
constexpr Form AluDialect[] = {Peers(Op(Half, Absent, 0, 0))};
constexpr Form IncDialect[] = {Peers(Op(Half, Absent, 0x04, 3))};
constexpr Form DecDialect[] = {Peers(Op(Half, Absent, 0x05, 3))};
// sjasmplus's RLC (IX+d),r also copies the result into r.
constexpr Form RotateDialect[] = {Sjasm(Cb(Indexed, Reg, 0, NoField, 0))};
// SLL gets base 0x30 from its row below. Both peers take the (HL), register and (IX+d) forms, and
// only sjasmplus also takes the form with a register after (IX+d).
constexpr Form SllForms[] = {
    Peers(Cb(In(Name::HL), Absent, 6)),
    Peers(Cb(Reg, Absent, 0, 0)),
    Peers(Cb(Indexed, Absent, 6)),
    Sjasm(Cb(Indexed, Reg, 0, NoField, 0)),
};
// SLI is the same set of forms, read only by sjasmplus.
constexpr Form SliForms[] = {
    Sjasm(Cb(In(Name::HL), Absent, 6)),
    Sjasm(Cb(Reg, Absent, 0, 0)),
    Sjasm(Cb(Indexed, Absent, 6)),
    Sjasm(Cb(Indexed, Reg, 0, NoField, 0)),
};
// sjasmplus also takes JP HL, JP IX and JP IY without parentheses.
constexpr Form JpDialect[] = {
    Sjasm(Op(Bare(Name::HL), Absent, 0xE9)),
    Sjasm(Op(Of(Kind::IndexRegister, Parens::No), Absent, 0xE9)),
};
// sjasmplus also accepts EX AF,AF without the alternate mark, EX HL,DE with the operands swapped,
// and EX AF on its own, each with the opcode of the documented form.
constexpr Form ExDialect[] = {
    Sjasm(Op(Is(Name::AF), Is(Name::AF), 0x08)),
    Sjasm(Op(Is(Name::HL), Is(Name::DE), 0xEB)),
    Sjasm(Op(Is(Name::AF), Absent, 0x08)),
};
// EXA takes the opcode of EX AF,AF'.
constexpr Form ExaForms[] = {Sjasm(Op(Absent, Absent, 0x08))};
// sjasmplus reads IN (C) and IN F,(C) as ED 70, and IN A,n without parentheses.
constexpr Form InDialect[] = {
    Sjasm(Ed(In(Name::C), Absent, 0x70)),
    Sjasm(Ed(Is(Name::F), In(Name::C), 0x70)),
    Sjasm(Op(Is(Name::A), Of(Kind::Byte, Parens::No), 0xDB)),
};
// OUT (C),0 is ED 71; sjasmplus also takes the port of OUT n,A without parentheses.
constexpr Form OutDialect[] = {
    Sjasm(Ed(In(Name::C), Of(Kind::Zero, Parens::No), 0x71)),
    Sjasm(Op(Of(Kind::Byte, Parens::No), Is(Name::A), 0xD3)),
};

using Sizes = std::span<const SizeRule>;
using Forms = std::span<const Form>;

// Plain rows size every use at one byte and have one form, with no operands; otherwise is stored
// in the row and defaults to no message.
constexpr Instruction Plain(std::string_view name, std::uint8_t opcode,
                            std::optional<Message> otherwise = Silent) {
  return {name, Sizes(Size1), std::nullopt, Forms(PlainForms), otherwise, opcode};
}
// Extended rows are two bytes, ED and the opcode, take no operands and carry no message.
constexpr Instruction Extended(std::string_view name, std::uint8_t opcode) {
  return {name, Sizes(Size2), std::nullopt, Forms(EdForms), Silent, opcode};
}
constexpr Instruction Alu(std::string_view name, Sizes sizes, Forms forms,
                          std::optional<Message> otherwise, std::uint8_t base) {
  return {name, sizes, std::nullopt, forms, otherwise, base};
}
// Of these builders, only Rotate adds dialect forms itself, RotateDialect, and it uses the plain
// displacement message where LD's row uses the one with the value.
constexpr Instruction Rotate(std::string_view name, std::uint8_t base) {
  return {name,   Sizes(RotateSizes), std::nullopt, Forms(RotateForms), Silent,
          base,   DisplacementMessage::Plain,       Forms(RotateDialect)};
}
constexpr Instruction BitOperation(std::string_view name, std::uint8_t base,
                                   std::optional<Message> otherwise) {
  return {name, Sizes(BitSizes), std::nullopt, Forms(BitForms), otherwise, base};
}
// Other rows pass base 0, so each of their forms carries its whole opcode.
constexpr Instruction Other(std::string_view name, Sizes sizes, Forms forms,
                            std::optional<Message> otherwise = Silent) {
  return {name, sizes, std::nullopt, forms, otherwise, 0};
}
// Returns a copy of the row with its dialect forms set, leaving its base forms as they are.
constexpr Instruction WithDialect(Instruction instruction, Forms dialectForms) {
  instruction.dialectForms = dialectForms;
  return instruction;
}

// Sorted by mnemonic for the look-up.
constexpr auto Instructions = std::to_array<Instruction>({
    WithDialect({"ADC", Sizes(AdcSizes), Message::AdcError, Forms(AdcForms), NotFound}, AdcDialect),
    WithDialect({"ADD", Sizes(AddSizes), Message::AddError, Forms(AddForms), NotFound}, AddDialect),
    WithDialect(Alu("AND", AndCpSizes, AndForms, NotFound, AluBase::And), AluDialect),
    BitOperation("BIT", BitBase::Bit, NotFound),
    Other("CALL", Size3, CallForms, NotFound),
    Plain("CCF", 0x3F, NotFound),
    WithDialect(Alu("CP", AndCpSizes, CpForms, NotFound, AluBase::Cp), AluDialect),
    Extended("CPD", 0xA9),
    Extended("CPDR", 0xB9),
    Extended("CPI", 0xA1),
    Extended("CPIR", 0xB1),
    Plain("CPL", 0x2F),
    Plain("DAA", 0x27),
    WithDialect(Other("DEC", IncDecSizes, DecForms), DecDialect),
    Plain("DI", 0xF3),
    Other("DJNZ", Size2, DjnzForms),
    Plain("EI", 0xFB),
    WithDialect(Other("EX", ExSizes, ExForms), ExDialect),
    Plain("EXX", 0xD9),
    Plain("HALT", 0x76),
    Other("IM", Size2, ImForms),
    WithDialect(Other("IN", Size2, InForms), InDialect),
    WithDialect(Other("INC", IncDecSizes, IncForms), IncDialect),
    Extended("IND", 0xAA),
    Extended("INDR", 0xBA),
    Extended("INI", 0xA2),
    Extended("INIR", 0xB2),
    WithDialect(Other("JP", JpSizes, JpForms), JpDialect),
    Other("JR", Size2, JrForms),
    {"LD", Sizes(LdSizes), std::nullopt, Forms(LdForms), Silent, 0, DisplacementMessage::WithValue,
     Forms(LdDialect)},
    Extended("LDD", 0xA8),
    Extended("LDDR", 0xB8),
    Extended("LDI", 0xA0),
    Extended("LDIR", 0xB0),
    Extended("NEG", 0x44),
    Plain("NOP", 0x00),
    WithDialect(Alu("OR", OrSizes, SubXorOrForms, Silent, AluBase::Or), AluDialect),
    Extended("OTDR", 0xBB),
    Extended("OTIR", 0xB3),
    WithDialect(Other("OUT", Size2, OutForms), OutDialect),
    Extended("OUTD", 0xAB),
    Extended("OUTI", 0xA3),
    Other("POP", StackSizes, PopForms),
    Other("PUSH", StackSizes, PushForms),
    BitOperation("RES", BitBase::Res, Silent),
    Other("RET", Size1, RetForms),
    Extended("RETI", 0x4D),
    Extended("RETN", 0x45),
    Rotate("RL", RotateBase::Rl),
    Plain("RLA", 0x17),
    Rotate("RLC", RotateBase::Rlc),
    Plain("RLCA", 0x07),
    Extended("RLD", 0x6F),
    Rotate("RR", RotateBase::Rr),
    Plain("RRA", 0x1F),
    Rotate("RRC", RotateBase::Rrc),
    Plain("RRCA", 0x0F),
    Extended("RRD", 0x67),
    Other("RST", Size1, RstForms),
    WithDialect({"SBC", Sizes(SbcSizes), Message::SbcError, Forms(SbcForms), Silent}, SbcDialect),
    Plain("SCF", 0x37),
    BitOperation("SET", BitBase::Set, Silent),
    Rotate("SLA", RotateBase::Sla),
    Rotate("SRA", RotateBase::Sra),
    Rotate("SRL", RotateBase::Srl),
    WithDialect(Alu("SUB", SubXorSizes, SubXorOrForms, Silent, AluBase::Sub), AluDialect),
    WithDialect(Alu("XOR", SubXorSizes, SubXorOrForms, Silent, AluBase::Xor), AluDialect),
});

// SLL (shifts a 1 in) is undocumented; sjasmplus also spells it SLI, and EX AF,AF' EXA.
constexpr auto DialectInstructions = std::to_array<Instruction>({
    {"EXA", Sizes(Size1), std::nullopt, Forms(), Silent, 0, DisplacementMessage::Plain,
     Forms(ExaForms)},
    {"SLI", Sizes(RotateSizes), std::nullopt, Forms(), Silent, 0x30, DisplacementMessage::Plain,
     Forms(SliForms)},
    {"SLL", Sizes(RotateSizes), std::nullopt, Forms(), Silent, 0x30, DisplacementMessage::Plain,
     Forms(SllForms)},
});

// clang-format on

static_assert(std::is_sorted(Instructions.begin(), Instructions.end(),
                             [](const Instruction& a, const Instruction& b) {
                               // string_view compares byte by byte and puts a shorter prefix
                               // first, so "CP" precedes "CPD" and "IN" precedes "INC".
                               return a.mnemonic < b.mnemonic;
                             }),
              "kept in alphabetical order");

// IndexByName runs at compile time over the sorted rows; its Find returns a row number, or a
// negative value for an absent name.
constexpr auto MnemonicIndex =
    IndexByName(Instructions, [](const Instruction& row) { return row.mnemonic; });

}  // namespace

// Returns a pointer into the static table, valid for the whole run, or null for an unknown
// mnemonic.
const Instruction* FindInstruction(std::string_view mnemonic) {
  const int row = MnemonicIndex.Find(mnemonic);
  return row < 0 ? nullptr : &Instructions[static_cast<std::size_t>(row)];
}

// Scans the three dialect-only rows in order and returns the first whose mnemonic equals the text
// exactly, or null if none does; these rows are not in MnemonicIndex, so FindInstruction never
// returns them.
const Instruction* FindDialectInstruction(std::string_view mnemonic) {
  for (const Instruction& row : DialectInstructions) {
    if (row.mnemonic == mnemonic) return &row;
  }
  return nullptr;
}
