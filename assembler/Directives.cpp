#include "Directives.h"

#include <array>
#include <string_view>

#include "Classifiers.h"
#include "Evaluator.h"
#include "MIRTCompiler.h"
#include "Messages.h"
#include "Statement.h"
#include "Z80Tables.h"

namespace {

// DEFB and DEFW lists are split at the first comma; both passes put them back together.
void JoinOperands(ListingLine& line) {
  if (line.operand2.text.empty()) return;
  line.operand1.text += ',';
  line.operand1.text += line.operand2.text;
  line.operand2.Reset();
}

std::string Reject(MIRTCompiler& compiler, Message message) {
  compiler.LogMessage(MessageText(message));
  return EncodeError;
}

std::string Reject(MIRTCompiler& compiler, Message message, std::string_view inserted) {
  compiler.LogMessage(MessageText(message, inserted));
  return EncodeError;
}

std::int32_t Refuse(MIRTCompiler& compiler, Message message) {
  compiler.LogMessage(MessageText(message));
  return -1;
}

std::int32_t Refuse(MIRTCompiler& compiler, Message message, std::string_view inserted) {
  compiler.LogMessage(MessageText(message, inserted));
  return -1;
}

// Pass 2 may emit only what pass 1 counted, or every later address would be wrong: a list can
// cut into other items than pass 1 counted (a character constant of the double quote, a label
// with a comma in its name).
bool HasPassOneSize(const ListingLine& line, std::string_view hex) {
  return hex.size() == 2 * static_cast<std::size_t>(line.size);
}

void SelectPageBase(MIRTCompiler& compiler, int page) {
  compiler.pageBase = page == MainPage ? compiler.origin_ : BankWindow;
}

std::int32_t SizeDefb(MIRTCompiler&, ListingLine& line) {
  JoinOperands(line);
  return ItemCount(line.operand1);
}

std::string EncodeDefb(MIRTCompiler& compiler, ListingLine& line) {
  JoinOperands(line);
  if (IsAbsent(line.operand1)) return Reject(compiler, Message::DefbNoData);
  if (!IsByteList(line.operand1) || !HasPassOneSize(line, line.operand1.hex)) {
    return Reject(compiler, Message::DefbNotBytes);
  }
  return line.operand1.hex.str();
}

std::int32_t SizeDefw(MIRTCompiler&, ListingLine& line) {
  JoinOperands(line);
  return 2 * ItemCount(line.operand1);
}

std::string EncodeDefw(MIRTCompiler& compiler, ListingLine& line) {
  JoinOperands(line);
  if (IsAbsent(line.operand1)) return Reject(compiler, Message::DefwNoData);
  if (!IsWordList(line.operand1) || !HasPassOneSize(line, line.operand1.hex)) {
    return Reject(compiler, Message::DefwNotWords);
  }
  return line.operand1.hex.str();
}

std::int32_t SizeDefm(MIRTCompiler& compiler, ListingLine& line) {
  const std::size_t length = line.operand1.text.size();
  if (length < 2) return Refuse(compiler, Message::DefmNotString);
  return static_cast<std::int32_t>(length - 2);
}

std::string EncodeDefm(MIRTCompiler& compiler, ListingLine& line) {
  if (IsAbsent(line.operand1)) return Reject(compiler, Message::DefmNoString);
  // A second operand would be a second string that pass 1 did not count.
  if (!IsAbsent(line.operand2) || !IsString(line.operand1) ||
      !HasPassOneSize(line, line.operand1.hex)) {
    return Reject(compiler, Message::DefmNotCharacterString);
  }
  return line.operand1.hex.str();
}

std::int32_t SizeDefs(MIRTCompiler& compiler, ListingLine& line) {
  Operand& count = line.operand1;
  // A count that cannot be evaluated yet is sized from its data bytes; pass 2 decides.
  if (!EvaluateOperand(compiler, count)) return HexTextValue(count.hex);
  count.text = std::to_string(count.value);
  if (!IsWordValue(count)) return Refuse(compiler, Message::DefsBadValue);
  return HexTextValue(count.hex);
}

std::string EncodeDefs(MIRTCompiler& compiler, ListingLine& line) {
  Operand& count = line.operand1;
  Operand& fill = line.operand2;
  if (IsAbsent(fill)) fill.text = "0";
  if (IsAbsent(count)) return Reject(compiler, Message::DefsNoOperand);
  if (!IsWordValue(count)) return Reject(compiler, Message::DefsCountNotWord);
  if (!IsByteValue(fill)) return Reject(compiler, Message::DefsFillNotByte);
  const std::int32_t bytes = HexTextValue(count.hex);
  // An EQU label still pending in pass 1 sized the line 0; its value now would move later code.
  if (bytes != line.size) return Reject(compiler, Message::DefsBadValue);
  std::string hex;
  hex.reserve(2 * static_cast<std::size_t>(bytes));
  for (std::int32_t i = 0; i < bytes; ++i) hex += fill.hex;
  return hex;
}

std::int32_t SizeOrg(MIRTCompiler& compiler, ListingLine& line) {
  if (!IsWordValue(line.operand1)) {
    return Refuse(compiler, Message::OrgBadOrigin, line.operand1.text);
  }
  compiler.origin_ = HexTextValue(line.operand1.hex);
  compiler.pageBase = compiler.origin_;
  return 0;
}

std::string EncodeOrg(MIRTCompiler& compiler, ListingLine& line) {
  Operand& address = line.operand1;
  if (!IsAbsent(line.operand2)) return Reject(compiler, Message::OrgOneOperand);
  if (IsAbsent(address)) return Reject(compiler, Message::OrgNoOperand);
  if (!IsDecimal(address)) return Reject(compiler, Message::OrgNotWord);
  if (!IsWordValue(address)) return Reject(compiler, Message::BadAddress, address.text);
  compiler.origin_ = address.value;
  compiler.pageBase = compiler.origin_;
  return {};
}

std::int32_t SizePage(MIRTCompiler& compiler, ListingLine& line) {
  Operand& page = line.operand1;
  if (IsAbsent(page)) return Refuse(compiler, Message::PageNumberMissing);
  if (!IsByteValue(page)) return Refuse(compiler, Message::PageNumberBad, page.text);
  page.value = HexTextValue(page.hex);
  if (page.value >= PageCount) {
    return Refuse(compiler, Message::PageNumberBad, page.text);
  }
  SelectPageBase(compiler, page.value);
  return PageSwitch(page.value);
}

std::string EncodePage(MIRTCompiler& compiler, ListingLine& line) {
  Operand& page = line.operand1;
  if (IsAbsent(page)) return Reject(compiler, Message::PageNumberMissing);
  if (!IsByteValue(page) || page.value < 0 || page.value >= PageCount) {
    return Reject(compiler, Message::PageNumberBad, page.text);
  }
  compiler.currentPageHex = page.value;
  SelectPageBase(compiler, page.value);
  return {};
}

// EQU's value is pass 1's business; ENT is accepted and ignored.
std::int32_t SizeNothing(MIRTCompiler&, ListingLine&) { return 0; }
std::string EncodeNothing(MIRTCompiler&, ListingLine&) { return {}; }

struct Directive {
  std::string_view name;
  std::int32_t (*size)(MIRTCompiler&, ListingLine&);
  std::string (*encode)(MIRTCompiler&, ListingLine&);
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

// The names packed (PackedText), so that a look-up compares eight numbers.
constexpr auto PackedDirectives = [] {
  std::array<std::uint64_t, Directives.size()> keys{};
  for (std::size_t i = 0; i < Directives.size(); ++i) keys[i] = PackedText(Directives[i].name);
  return keys;
}();

const Directive* FindDirective(std::string_view mnemonic) {
  const std::uint64_t key = PackedText(mnemonic);
  for (std::size_t i = 0; i < Directives.size(); ++i) {
    if (PackedDirectives[i] == key) return &Directives[i];
  }
  return nullptr;
}

}  // namespace

bool IsDirective(std::string_view mnemonic) { return FindDirective(mnemonic) != nullptr; }

std::optional<std::int32_t> DirectiveSize(MIRTCompiler& compiler, ListingLine& line) {
  const Directive* directive = FindDirective(line.mnemonic);
  if (directive == nullptr) return std::nullopt;
  return directive->size(compiler, line);
}

std::optional<std::string> EncodeDirective(MIRTCompiler& compiler, ListingLine& line) {
  const Directive* directive = FindDirective(line.mnemonic);
  if (directive == nullptr) return std::nullopt;
  return directive->encode(compiler, line);
}
