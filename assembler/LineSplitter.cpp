#include "LineSplitter.h"

#include <algorithm>

#include "Cp1251.h"

namespace {

void UpperCaseOutsideQuotesInPlace(std::string& text) {
  bool quoted = false;
  for (char& c : text) {
    if (c == '"') quoted = !quoted;
    if (!quoted) c = UpperCaseCp1251(c);
  }
}

std::size_t SkipSpaces(std::string_view text, std::size_t pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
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

std::string UpperCaseOutsideQuotes(std::string_view text) {
  std::string out(text);
  UpperCaseOutsideQuotesInPlace(out);
  return out;
}

void SplitLine(ListingLine& line, std::string_view source) {
  ClearLine(line);
  if (source.empty()) return;
  std::string code(source);
  std::replace(code.begin(), code.end(), '\t', ' ');

  bool quoted = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (code[i] == '"') {
      quoted = !quoted;
    } else if (code[i] == ';' && !quoted) {
      line.comment.assign(code, i);
      code.resize(i);
      break;
    }
  }
  UpperCaseOutsideQuotesInPlace(code);
  const std::string_view text = code;

  const std::size_t labelEnd = std::min(text.find_first_of(" :"), text.size());
  line.label.assign(text.substr(0, labelEnd));

  std::size_t pos = SkipSpaces(text, std::min(labelEnd + 1, text.size()));
  const std::size_t mnemonicEnd = std::min(text.find(' ', pos), text.size());
  line.mnemonic.assign(text.substr(pos, mnemonicEnd - pos));

  pos = SkipSpaces(text, mnemonicEnd);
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
}

void StripSpaces(Operand& op) {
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
    op.text = op.text.substr(1, op.text.size() - 2);
    op.indirect = true;
  }
}

void ParseIndex(Operand& op) {
  op.displacement.clear();
  op.indexed = false;
  if (op.text.empty()) return;
  const std::size_t sign = op.text.find_first_of("+-");
  const std::string_view text = op.text;
  const std::string_view head = text.substr(0, sign);
  if (head != "IX" && head != "IY") return;
  std::string rest;
  if (sign != std::string_view::npos) {
    rest.assign(text.substr(op.text[sign] == '+' ? sign + 1 : sign));
  }
  if (rest.empty() && op.indirect) rest = "0";
  op.indexed = true;
  op.text.resize(2);
  op.displacement = std::move(rest);
}
