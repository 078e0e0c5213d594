/*
 * Sizes and encodes the directives DEFB, DEFW, DEFM, DEFS, ORG, PAGE, EQU and ENT through a table
 * that pairs each name with a pass 1 size function and a pass 2 encode function. Pass 1 reaches
 * the size functions through DirectiveSize, which return a byte count or -1 after logging a
 * message. Pass 2 reaches the encoders through EncodeDirective, which return hex text or
 * EncodeError. ORG and PAGE also move origin and pageBase in the shared CompileState in both
 * passes. An unknown mnemonic gives nullopt in both passes, so the caller can try the instruction
 * tables next.
 */
#include "Directives.h"

#include <array>
#include <string_view>

#include "Classifiers.h"
#include "CompileState.h"
#include "Evaluator.h"
#include "Messages.h"
#include "PackedText.h"
#include "Statement.h"

namespace {

// Pass 2's failure path: the message is logged and EncodeError stands in for the line's hex.
std::string Reject(CompileState& state, Message message) {
  state.LogMessage(MessageText(message));
  return EncodeError;
}

std::string Reject(CompileState& state, Message message, std::string_view inserted) {
  state.LogMessage(MessageText(message, inserted));
  return EncodeError;
}

// Pass 1's failure path: -1 is returned in place of a size.
std::int32_t Refuse(CompileState& state, Message message) {
  state.LogMessage(MessageText(message));
  return -1;
}

std::int32_t Refuse(CompileState& state, Message message, std::string_view inserted) {
  state.LogMessage(MessageText(message, inserted));
  return -1;
}

// Pass 2 may emit only what pass 1 counted, or every later address would be wrong: a list can
// cut into other items than pass 1 counted (a character constant of the double quote, a label
// with a comma in its name).
bool HasPassOneSize(const ListingLine& line, std::string_view hex) {
  // Hex holds two digits per byte, so a line sized 3 bytes must carry exactly 6 digits.
  return hex.size() == 2 * static_cast<std::size_t>(line.size);
}

void SelectPageBase(CompileState& state, int page) {
  // The main page is addressed from the current ORG origin; every other bank is addressed from
  // BankWindow.
  state.pageBase = page == MainPage ? state.origin : BankWindow;
}

std::int32_t SizeDefb(CompileState&, ListingLine& line) {
  // Each list item is one byte, so the size is simply the item count.
  line.JoinOperands();
  return ItemCount(line.operand1);
}

std::string EncodeDefb(CompileState& state, ListingLine& line) {
  line.JoinOperands();
  if (IsAbsent(line.operand1)) return Reject(state, Message::DefbNoData);
  // Failing either the byte-list test or the pass 1 size gives the same message.
  if (!IsByteList(line.operand1) || !HasPassOneSize(line, line.operand1.hex)) {
    return Reject(state, Message::DefbNotBytes);
  }
  return line.operand1.hex.str();
}

std::int32_t SizeDefw(CompileState&, ListingLine& line) {
  line.JoinOperands();
  // Each list item is a two-byte word, so 3 items size the line as 6 bytes.
  return 2 * ItemCount(line.operand1);
}

std::string EncodeDefw(CompileState& state, ListingLine& line) {
  line.JoinOperands();
  if (IsAbsent(line.operand1)) return Reject(state, Message::DefwNoData);
  if (!IsWordList(line.operand1) || !HasPassOneSize(line, line.operand1.hex)) {
    return Reject(state, Message::DefwNotWords);
  }
  return line.operand1.hex.str();
}

std::int32_t SizeDefm(CompileState& state, ListingLine& line) {
  // The two characters left out of the count are taken as the string's enclosing quotes, so a
  // 5-character text of 3 letters between quotes sizes as 3 bytes; a text shorter than 2 cannot
  // hold them.
  const std::size_t length = line.operand1.text.size();
  if (length < 2) return Refuse(state, Message::DefmNotString);
  return static_cast<std::int32_t>(length - 2);
}

std::string EncodeDefm(CompileState& state, ListingLine& line) {
  if (IsAbsent(line.operand1)) return Reject(state, Message::DefmNoString);
  // A second operand would be a second string that pass 1 did not count.
  if (!IsAbsent(line.operand2) || !IsString(line.operand1) ||
      !HasPassOneSize(line, line.operand1.hex)) {
    return Reject(state, Message::DefmNotCharacterString);
  }
  return line.operand1.hex.str();
}

std::int32_t SizeDefs(CompileState& state, ListingLine& line) {
  Operand& count = line.operand1;
  // A count that cannot be evaluated yet is sized from its data bytes; pass 2 decides.
  if (!EvaluateOperand(state, count)) return HexTextValue(count.hex);
  // Once evaluated, the count's text is replaced by its decimal value, and countAsNumber records
  // this on the line.
  count.text = std::to_string(count.value);
  line.countAsNumber = true;
  if (!IsWordValue(count)) return Refuse(state, Message::DefsBadValue);
  return HexTextValue(count.hex);
}

std::string EncodeDefs(CompileState& state, ListingLine& line) {
  Operand& count = line.operand1;
  Operand& fill = line.operand2;
  // A missing fill byte defaults to 0.
  if (IsAbsent(fill)) fill.text = "0";
  if (IsAbsent(count)) return Reject(state, Message::DefsNoOperand);
  if (!IsWordValue(count)) return Reject(state, Message::DefsCountNotWord);
  if (!IsByteValue(fill)) return Reject(state, Message::DefsFillNotByte);
  const std::int32_t bytes = HexTextValue(count.hex);
  // An EQU label still pending in pass 1 sized the line 0; its value now would move later code.
  if (bytes != line.size) return Reject(state, Message::DefsBadValue);
  std::string hex;
  hex.reserve(2 * static_cast<std::size_t>(bytes));
  // The fill's hex is repeated once per byte, so a count of 3 with a fill whose hex is FF gives
  // FFFFFF.
  for (std::int32_t i = 0; i < bytes; ++i) hex += fill.hex;
  return hex;
}

std::int32_t SizeOrg(CompileState& state, ListingLine& line) {
  if (!IsWordValue(line.operand1)) {
    return Refuse(state, Message::OrgBadOrigin, line.operand1.text);
  }
  // In pass 1, ORG only moves the origin and the page base and occupies no bytes.
  state.origin = HexTextValue(line.operand1.hex);
  state.pageBase = state.origin;
  return 0;
}

std::string EncodeOrg(CompileState& state, ListingLine& line) {
  Operand& address = line.operand1;
  if (!IsAbsent(line.operand2)) return Reject(state, Message::OrgOneOperand);
  if (IsAbsent(address)) return Reject(state, Message::OrgNoOperand);
  // By pass 2, EncodeStatement has replaced an evaluated expression with its decimal value, so an
  // operand that is not decimal was never evaluated.
  if (!IsDecimal(address)) return Reject(state, Message::OrgNotWord);
  if (!IsWordValue(address)) return Reject(state, Message::BadAddress, address.text);
  state.origin = address.value;
  state.pageBase = state.origin;
  return {};
}

std::int32_t SizePage(CompileState& state, ListingLine& line) {
  Operand& page = line.operand1;
  if (IsAbsent(page)) return Refuse(state, Message::PageNumberMissing);
  if (!IsByteValue(page)) return Refuse(state, Message::PageNumberBad, page.text);
  // Pass 1 reads the page number from the operand's hex, since its value is not set here.
  page.value = HexTextValue(page.hex);
  if (page.value >= PageCount) {
    return Refuse(state, Message::PageNumberBad, page.text);
  }
  SelectPageBase(state, page.value);
  return PageSwitch(page.value);
}

std::string EncodePage(CompileState& state, ListingLine& line) {
  Operand& page = line.operand1;
  if (IsAbsent(page)) return Reject(state, Message::PageNumberMissing);
  // Pass 2 reads the value EncodeStatement evaluated and rejects anything outside 0 to
  // PageCount-1.
  if (!IsByteValue(page) || page.value < 0 || page.value >= PageCount) {
    return Reject(state, Message::PageNumberBad, page.text);
  }
  // Only pass 2 records the current page; pass 1 moves just the page base.
  state.currentPage = page.value;
  SelectPageBase(state, page.value);
  return {};
}

// EQU's value is pass 1's business; ENT is accepted and ignored.
std::int32_t SizeNothing(CompileState&, ListingLine&) { return 0; }
std::string EncodeNothing(CompileState&, ListingLine&) { return {}; }

// One row of the table: the name, the pass 1 size function and the pass 2 encode function.
struct Directive {
  std::string_view name;
  std::int32_t (*size)(CompileState&, ListingLine&);
  std::string (*encode)(CompileState&, ListingLine&);
};

constexpr std::array<Directive, 8> Directives = {{
    {"DEFB", SizeDefb, EncodeDefb},
    {"DEFW", SizeDefw, EncodeDefw},
    {"DEFM", SizeDefm, EncodeDefm},
    {"DEFS", SizeDefs, EncodeDefs},
    {"ORG", SizeOrg, EncodeOrg},
    {"PAGE", SizePage, EncodePage},
    {"EQU", SizeNothing, EncodeNothing},
    {"ENT", SizeNothing, EncodeNothing},
}};

// The index is built at compile time from the names in the table; Find returns the row, or a
// negative value for an unknown name.
constexpr auto DirectiveIndex =
    IndexByName(Directives, [](const Directive& directive) { return directive.name; });

const Directive* FindDirective(std::string_view mnemonic) {
  const int row = DirectiveIndex.Find(mnemonic);
  return row < 0 ? nullptr : &Directives[static_cast<std::size_t>(row)];
}

}  // namespace

bool IsDirective(std::string_view mnemonic) { return FindDirective(mnemonic) != nullptr; }

std::optional<std::int32_t> DirectiveSize(CompileState& state, ListingLine& line) {
  const Directive* directive = FindDirective(line.mnemonic);
  if (directive == nullptr) return std::nullopt;
  // A nullopt tells the caller the mnemonic is not a directive, which is different from a -1 size.
  return directive->size(state, line);
}

std::optional<std::string> EncodeDirective(CompileState& state, ListingLine& line) {
  const Directive* directive = FindDirective(line.mnemonic);
  if (directive == nullptr) return std::nullopt;
  return directive->encode(state, line);
}
