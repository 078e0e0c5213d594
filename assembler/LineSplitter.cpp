#include "LineSplitter.h"

#include <algorithm>
#include <array>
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
}

void SplitLine(ListingLine& line, std::string_view source) { SplitLineFields(line, source); }

LineFields SplitLineFields(ListingLine& line, std::string_view source) {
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
    line.comment.assign(source.substr(length));
    std::replace(line.comment.begin(), line.comment.end(), '\t', ' ');
  }
  code.resize(length);
  const std::string_view text = code;

  const std::size_t labelEnd = FindEither(text, 0, ' ', ':');
  line.label.assign(text.substr(0, labelEnd));

  const std::size_t mnemonicBegin = SkipSpaces(text, std::min(labelEnd + 1, text.size()));
  // std::find rather than find: no memchr call for a few characters.
  const auto mnemonicEnd = static_cast<std::size_t>(
      std::find(text.begin() + mnemonicBegin, text.end(), ' ') - text.begin());
  line.mnemonic.assign(text.substr(mnemonicBegin, mnemonicEnd - mnemonicBegin));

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
  line.operand1.text.assign(text.substr(pos, comma - pos));
  if (comma < text.size()) line.operand2.text.assign(text.substr(comma + 1));

  NormaliseOperand(line.operand1);
  NormaliseOperand(line.operand2);
  return {labelEnd, mnemonicBegin, mnemonicEnd, pos, comma, text.size()};
}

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
  // Only a text that begins with IX or IY can be indexed.
  if (op.text.size() < 2 || op.text[0] != 'I' || (op.text[1] != 'X' && op.text[1] != 'Y')) return;
  const std::string_view text = op.text;
  const std::size_t sign = FindEither(text, 0, '+', '-');
  const std::string_view head = text.substr(0, sign);
  if (head != "IX" && head != "IY") return;
  if (sign < text.size()) op.displacement.assign(text.substr(text[sign] == '+' ? sign + 1 : sign));
  if (op.displacement.empty() && op.indirect) op.displacement = "0";
  op.indexed = true;
  op.text.resize(2);
}
