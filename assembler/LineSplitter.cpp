#include "LineSplitter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "Cp1251.h"

namespace {

// What a character outside quotes becomes in the code part: upper case, a tab a space. One
// look-up per character, where the splitter spends most of its time.
std::array<char, 256> UnquotedCodeCharacters() {
  std::array<char, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = UpperCaseCp1251(static_cast<char>(b));
  table['\t'] = ' ';
  return table;
}

std::size_t SkipSpaces(std::string_view text, std::size_t pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  return pos;
}

// The first position at or after `pos` holding one of the two characters, or the end.
std::size_t FindEither(std::string_view text, std::size_t pos, char a, char b) {
  while (pos < text.size() && text[pos] != a && text[pos] != b) ++pos;
  return pos;
}

// Whether two texts of the same length, longer than 7 characters, are equal: the parts of a
// line are a few characters long, and memcmp's call costs more than two overlapping words.
bool SameLongPart(const char* a, const char* b, std::size_t count) {
  if (count > 16) return std::memcmp(a, b, count) == 0;
  std::uint64_t a1, a2, b1, b2;
  std::memcpy(&a1, a, 8);
  std::memcpy(&b1, b, 8);
  std::memcpy(&a2, a + count - 8, 8);
  std::memcpy(&b2, b + count - 8, 8);
  return ((a1 ^ b1) | (a2 ^ b2)) == 0;
}

// Part [pos, pos + count) of the code text; a view into the source where the two agree.
template <bool Views>
void AssignPart(ListingText& part, std::string_view code, std::string_view source, std::size_t pos,
                std::size_t count) {
  const std::string_view text = code.substr(pos, count);
  if (Views && text.size() > ListingText::LocalCapacity &&
      SameLongPart(text.data(), source.data() + pos, text.size())) {
    part.AssignView(source.substr(pos, text.size()));
    return;
  }
  part.assign(text);
}

// Views: the source outlives the line (SplitLineViewing).
template <bool Views>
LineFields Split(ListingLine& line, std::string_view source);

// The steps of NormaliseOperand, in its order.
void StripSpaces(Operand& op) {
  if (op.text.find(' ') == ListingText::npos) return;  // nearly always
  bool quoted = false;
  std::size_t kept = 0;
  for (const char c : op.text) {
    if (c == '"') quoted = !quoted;
    if (c != ' ' || quoted) op.text[kept++] = c;
  }
  op.text.resize(kept);
}

void ParseIndirect(Operand& op) {
  op.indirect = false;
  if (op.text.size() >= 2 && op.text.front() == '(' && op.text.back() == ')') {
    op.text.pop_back();
    op.text.erase(0, 1);
    op.indirect = true;
  }
}

void ParseIndex(Operand& op) {
  op.displacement.clear();
  op.indexed = false;
  // Read as a view: writing to a text that points into the source would copy it.
  const std::string_view text = op.text;
  // Only a text that begins with IX or IY can be indexed.
  if (text.size() < 2 || text[0] != 'I' || (text[1] != 'X' && text[1] != 'Y')) return;
  const std::size_t sign = FindEither(text, 0, '+', '-');
  const std::string_view head = text.substr(0, sign);
  if (head != "IX" && head != "IY") return;
  if (sign < text.size()) op.displacement.assign(text.substr(text[sign] == '+' ? sign + 1 : sign));
  if (op.displacement.empty() && op.indirect) op.displacement = "0";
  op.indexed = true;
  op.text.resize(2);
}

void NormaliseOperand(Operand& op) {
  StripSpaces(op);
  ParseIndirect(op);
  ParseIndex(op);
}

}  // namespace

void ClearLine(ListingLine& line) {
  line.address = 0;
  line.value = 0;
  line.label.clear();
  line.mnemonic.clear();
  line.operand1.Reset();
  line.operand2.Reset();
  line.comment.clear();
  line.operandsJoined = false;
  line.countAsNumber = false;
}

void SplitLine(ListingLine& line, std::string_view source) { Split<false>(line, source); }

void SplitLineViewing(ListingLine& line, std::string_view lastingSource) {
  Split<true>(line, lastingSource);
}

LineFields SplitLineFields(ListingLine& line, std::string_view source) {
  return Split<false>(line, source);
}

bool SplitLabel(ListingText& label, std::string_view lastingSource) {
  constexpr std::size_t None = std::string_view::npos;
  // The code part as Split makes it, up to the end of the mnemonic, or of a mnemonic's first
  // four characters, which are already not EQU.
  thread_local std::string code;
  static const std::array<char, 256> unquoted = UnquotedCodeCharacters();
  code.clear();
  bool quoted = false;
  std::size_t labelEnd = None;
  std::size_t mnemonicBegin = None;
  for (std::size_t k = 0; k < lastingSource.size(); ++k) {
    const char c = lastingSource[k];
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ';' && !quoted) {
      break;
    }
    const char mapped = quoted ? (c == '\t' ? ' ' : c) : unquoted[static_cast<unsigned char>(c)];
    code.push_back(mapped);
    if (labelEnd == None) {
      if (mapped == ' ' || mapped == ':') labelEnd = k;
    } else if (mnemonicBegin == None) {
      if (k > labelEnd && mapped != ' ') mnemonicBegin = k;
    } else if (mapped == ' ') {
      code.pop_back();
      break;
    } else if (code.size() - mnemonicBegin > 3) {
      break;
    }
  }
  if (labelEnd == None) labelEnd = code.size();
  AssignPart<true>(label, code, lastingSource, 0, labelEnd);
  return mnemonicBegin != None && std::string_view(code).substr(mnemonicBegin) == "EQU";
}

namespace {

template <bool Views>
LineFields Split(ListingLine& line, std::string_view source) {
  ClearLine(line);
  LineFields fields;
  if (source.empty()) return fields;

  // One pass finds the comment (the first ';' outside double quotes) and makes the code part
  // before it: tabs as spaces, upper case outside quotes. The buffer is kept for every line of
  // every compile, so splitting a line allocates nothing of its own.
  thread_local std::string code;
  static const std::array<char, 256> unquoted = UnquotedCodeCharacters();
  code.resize(source.size());
  std::size_t length = 0;
  bool quoted = false;
  for (; length < source.size(); ++length) {
    const char c = source[length];
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ';' && !quoted) {
      break;
    }
    if (quoted) {
      code[length] = c == '\t' ? ' ' : c;
    } else {
      code[length] = unquoted[static_cast<unsigned char>(c)];
    }
  }
  if (length < source.size()) {
    const std::string_view comment = source.substr(length);
    if (comment.find('\t') == std::string_view::npos) {
      if constexpr (Views) {
        line.comment.AssignView(comment);
      } else {
        line.comment.assign(comment);
      }
    } else {
      line.comment.assign(comment);
      std::replace(line.comment.begin(), line.comment.end(), '\t', ' ');
    }
  }
  code.resize(length);
  const std::string_view text = code;

  const std::size_t labelEnd = FindEither(text, 0, ' ', ':');
  AssignPart<Views>(line.label, text, source, 0, labelEnd);

  const std::size_t mnemonicBegin = SkipSpaces(text, std::min(labelEnd + 1, text.size()));
  // std::find rather than find: no memchr call for a few characters.
  const auto mnemonicEnd = static_cast<std::size_t>(
      std::find(text.begin() + mnemonicBegin, text.end(), ' ') - text.begin());
  AssignPart<Views>(line.mnemonic, text, source, mnemonicBegin, mnemonicEnd - mnemonicBegin);

  const std::size_t pos = SkipSpaces(text, mnemonicEnd);
  std::size_t comma = text.size();
  quoted = false;
  for (std::size_t i = pos; i < text.size(); ++i) {
    if (text[i] == '"') {
      quoted = !quoted;
    } else if (text[i] == ',' && !quoted) {
      comma = i;
      break;
    }
  }
  AssignPart<Views>(line.operand1.text, text, source, pos, comma - pos);
  if (comma < text.size()) {
    AssignPart<Views>(line.operand2.text, text, source, comma + 1, text.size() - comma - 1);
  }

  NormaliseOperand(line.operand1);
  NormaliseOperand(line.operand2);
  return {labelEnd, mnemonicBegin, mnemonicEnd, pos, comma, text.size()};
}

}  // namespace
