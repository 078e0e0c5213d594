/*
 * Examines a finished or failed compile after the fact and turns its listing, per-line byte
 * records, label index and failure messages into warnings and hints. FindingScan works out from
 * the failed line and the last failure message whether pass 1 ended and whether the compile
 * succeeded. The label checks need a complete pass 1 and the layout checks need success; a failure
 * gets hints about its own line instead. Pass 2 rewrites operands, so several checks split the
 * source line again to see what was written. The findings are sorted stably by line, so those on
 * one line keep the order their checks ran.
 */
#include "CompileFindings.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "Classifiers.h"
#include "CompileState.h"
#include "Cp1251.h"
#include "Directives.h"
#include "Evaluator.h"
#include "FindingTexts.h"
#include "HexText.h"
#include "LineSplitter.h"
#include "MIRTCompiler.h"
#include "Messages.h"
#include "Statement.h"

namespace {

// The page no output writes: the 128K snapshot keeps its bank 5 for the screen.
constexpr int UnwrittenPage = 5;
// One past the last address of the 64K space. ValueText treats 0..MemoryEnd-1 as addresses, and
// the main page must end at or before this value.
constexpr std::int64_t MemoryEnd = 0x10000;
// More moved labels than this are counted, not named.
constexpr std::size_t NamedMovedLabels = 4;

// "#8003 (32771)" for an address, the decimal alone for any other value.
std::string ValueText(std::int64_t value) {
  // 32771 gives "#8003 (32771)", while -5 or 70000 print as plain decimals.
  if (value < 0 || value >= MemoryEnd) return std::to_string(value);
  std::string text = "#";
  AppendHexDigits(text, static_cast<std::uint64_t>(value), WordHexDigits);
  text.append(" (").append(std::to_string(value)).append(")");
  return text;
}

// "#" and at least four hex digits.
std::string HexText(std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  std::string text = "#";
  AppendHexDigits(text, bits, HexDigitCount(bits, WordHexDigits));
  return text;
}

// Discards every message, so the encoding probes in Encodes leave the compile's real log
// unchanged.
class NullLog : public MessageLog {
 public:
  void Clear() override {}
  void Append(std::string_view) override {}
};

class FindingScan {
 public:
  // pass1Complete_ reads compiled_, which is declared and therefore initialised before it, so keep
  // that member order. A failure counts as past pass 1 only when IsPass2Failure recognises it.
  FindingScan(const MIRTCompiler& compiler, const SourceText& source)
      : compiler_(compiler),
        source_(source),
        listing_(compiler.listing()),
        compiled_(compiler.failedLine() == 0),
        pass1Complete_(compiled_ || IsPass2Failure()) {}

  std::vector<Finding> Scan() {
    // Labels hold their final values only once pass 1 has run to the end, so both label checks are
    // skipped otherwise.
    if (pass1Complete_) {
      FindDuplicateLabels();
      FindForwardLabels();
    }
    if (compiled_) {
      FindOrgAfterCode();
      FindEnt();
      FindUnwrittenPage();
      FindMainPagePastEnd();
    } else {
      FindFailureHints();
    }
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return std::move(findings_);
  }

 private:
  bool IsPass2Failure() const {
    const auto& messages = compiler_.failureMessages();
    // The failure is taken as a pass-2 stop when the last logged message is the bare LineError
    // closing for the failed line itself.
    return !messages.empty() &&
           messages.back() == LineMessageText(compiler_.failedLine(), Message::LineError);
  }

  // i is a zero-based listing index, while findings carry one-based line numbers.
  void Add(std::size_t i, FindingKind kind, std::string text) {
    findings_.push_back({static_cast<std::int32_t>(i + 1), kind, std::move(text)});
  }

  // A negative result means no line defines the name.
  int LabelLine(std::string_view name) const { return compiler_.labels().Find(listing_, name); }

  // The line as the source has it, split again: pass 2 rewrites evaluated operands as numbers.
  ListingLine Resplit(std::size_t i, LineFields* fields = nullptr) const {
    ListingLine line;
    const LineFields found = SplitLineFields(line, source_.LineView(static_cast<int>(i)));
    if (fields != nullptr) *fields = found;
    return line;
  }

  void FindDuplicateLabels() {
    for (std::size_t i = 0; i < listing_.size(); ++i) {
      const LineRecord& line = listing_[i];
      if (line.label.empty()) continue;
      // Any line other than the one the index holds for this name is reported against that line,
      // quoting that line's value.
      const int first = LabelLine(line.label);
      if (first < 0 || static_cast<std::size_t>(first) == i) continue;
      const auto f = static_cast<std::size_t>(first);
      const std::string_view spelling = SourceLabel(i);
      const std::string_view firstSpelling = SourceLabel(f);
      const std::string line1 = std::to_string(f + 1);
      const std::string value = ValueText(listing_[f].value);
      // The source spellings tell an exact repeat from one that differs only in letter case.
      if (spelling == firstSpelling) {
        Add(i, FindingKind::Warning,
            FindingMessage(FindingText::DuplicateLabel, {spelling, line1, value}));
      } else {
        Add(i, FindingKind::Warning,
            FindingMessage(FindingText::DuplicateLabelOtherCase,
                           {spelling, line1, firstSpelling, value}));
      }
    }
  }

  std::string_view SourceLabel(std::size_t i) const {
    // Takes the listing label's length from the start of the source line, which gives the spelling
    // as written.
    return source_.LineView(static_cast<int>(i)).substr(0, listing_[i].label.size());
  }

  // Pass 1 reads a label of a later line as 0 (the value its line has until pass 1 gets
  // there); a later EQU label stops pass 1 instead.
  void FindForwardLabels() {
    for (std::size_t i = 0; i < listing_.size(); ++i) {
      const LineRecord& line = listing_[i];
      const bool equ = line.kind == LineKind::Equ;
      if (!equ && line.kind != LineKind::Defs) continue;
      // Pass 1 rewrites a DEFS count as its number, so only an EQU keeps the mark.
      if (equ && listing_.Operand1Settled(i)) continue;
      // A forward label on the line where the compile stopped becomes a hint, since it may explain
      // the failure; on any other line it is a warning.
      const bool failedHere = static_cast<std::int32_t>(i + 1) == compiler_.failedLine();
      ListingLine fresh = Resplit(i);
      std::int64_t real = 0;
      int forward = -1;
      bool missing = false;
      // Re-evaluates the operand from its source spelling with final values: $ is the line's
      // address, a number is read as such, and a label gives its stored value. Terms are added or
      // subtracted in order.
      for (const ExpressionTerm& term : ExpressionTerms(fresh.operand1.ExpressionText())) {
        std::int64_t value;
        if (term.text == "$") {
          value = line.address;
        } else if (const auto number = TermNumberValue(term.text)) {
          value = *number;
        } else {
          const int at = LabelLine(term.text);
          if (at < 0) {
            missing = true;  // the compile has said so
            break;
          }
          // Only the first later, non-EQU label is remembered for the message. Earlier labels and
          // EQU labels are not treated as forward.
          if (static_cast<std::size_t>(at) > i && listing_[at].kind != LineKind::Equ &&
              forward < 0) {
            forward = at;
          }
          value = listing_[at].value;
        }
        real = term.negative ? real - value : real + value;
      }
      if (forward < 0 || missing) continue;
      // Wraps the sum to a signed 32-bit value before comparing, so 4294967297 becomes 1.
      real = static_cast<std::int32_t>(static_cast<std::uint32_t>(real));
      const auto f = static_cast<std::size_t>(forward);
      const std::string_view name = listing_[f].label;
      const std::string where = std::to_string(f + 1);
      const std::string address = ValueText(listing_[f].value);
      const FindingKind kind = failedHere ? FindingKind::Hint : FindingKind::Warning;
      // A finding is made only when the final values give a different result from what the line
      // kept: its value for EQU, its reserved size for DEFS.
      if (equ && real != line.value) {
        Add(i, kind,
            FindingMessage(
                FindingText::ForwardLabelInEqu,
                {name, where, address, line.label, ValueText(line.value), ValueText(real)}));
      } else if (!equ && real != line.size) {
        Add(i, kind,
            FindingMessage(
                FindingText::ForwardLabelInDefs,
                {name, where, address, std::to_string(line.size), std::to_string(real)}));
      }
    }
  }

  // Page 2 loads as one block at the last ORG; the labels keep the addresses they got as
  // pass 1 went.
  void FindOrgAfterCode() {
    const LineBytesList& bytes = compiler_.lineBytes();
    std::int64_t mainBytes = 0;
    std::vector<std::size_t> orgLines;
    // An ORG counts as moving code only when some main-page byte has already been emitted before
    // it.
    for (std::size_t i = 0; i < listing_.size() && i < bytes.size(); ++i) {
      if (listing_[i].kind == LineKind::Org && mainBytes > 0) orgLines.push_back(i);
      if (bytes[i].page == MainPage) mainBytes += bytes[i].length;
    }
    if (orgLines.empty()) return;
    const std::int64_t origin = compiler_.origin();
    std::vector<std::string> moved;
    std::size_t movedCount = 0;
    for (std::size_t i = 0; i < listing_.size() && i < bytes.size(); ++i) {
      const LineRecord& line = listing_[i];
      if (line.label.empty() || bytes[i].page != MainPage || line.kind == LineKind::Equ ||
          line.kind == LineKind::Page) {
        continue;
      }
      // This is where the line's code lands when the main page loads at origin; a label whose
      // value differs points somewhere other than its code. Origin #8000 and offset 10 load at
      // #800A.
      const std::int64_t loaded = origin + bytes[i].offset;
      if (loaded == line.value) continue;
      // The first NamedMovedLabels (4) moved labels are named, and the rest only add to the count
      // that follows them.
      if (++movedCount <= NamedMovedLabels) {
        moved.push_back(FindingMessage(FindingText::LabelMoved,
                                       {SourceLabel(i), ValueText(line.value), HexText(loaded)}));
      }
    }
    if (movedCount > NamedMovedLabels) {
      moved.push_back(FindingMessage(FindingText::MoreLabelsMoved,
                                     {std::to_string(movedCount - NamedMovedLabels)}));
    }
    std::string list;
    for (const std::string& item : moved) {
      if (!list.empty()) list.append(", ");
      list.append(item);
    }
    std::int64_t before = 0;
    std::size_t next = 0;
    // before counts the main-page bytes emitted ahead of each flagged ORG. The loop ends once
    // every entry of orgLines is reported, and all of them lie below both sizes.
    for (std::size_t i = 0; next < orgLines.size(); ++i) {
      if (i == orgLines[next]) {
        std::string text =
            FindingMessage(FindingText::OrgAfterCode, {std::to_string(before), ValueText(origin)});
        // The same list of moved labels is appended to the warning of each flagged ORG.
        if (!list.empty()) text += FindingMessage(FindingText::LabelsMoved, {list});
        Add(i, FindingKind::Warning, std::move(text));
        ++next;
      }
      if (bytes[i].page == MainPage) before += bytes[i].length;
    }
  }

  void FindEnt() {
    const std::string start = ValueText(compiler_.origin());
    for (std::size_t i = 0; i < listing_.size(); ++i) {
      if (listing_[i].kind != LineKind::Ent) continue;
      const ListingLine line = listing_.Line(i);
      if (line.operand1.value == compiler_.origin()) continue;  // names the start: nothing wrong
      const ListingLine fresh = Resplit(i);
      const std::string_view name = fresh.operand1.ExpressionText();
      // The missing-label message applies only when the ENT operand did not evaluate and is
      // neither a number, $, nor a known label. Any other mismatch only says ENT is not the start.
      if (line.operand1.value == NoValue && !name.empty() && !TermNumberValue(name) &&
          name != "$" && LabelLine(name) < 0) {
        Add(i, FindingKind::Warning,
            FindingMessage(FindingText::EntLabelMissing, {SourceTerm(i, name), start}));
      } else {
        Add(i, FindingKind::Warning, FindingMessage(FindingText::EntNotStart, {start}));
      }
    }
  }

  void FindUnwrittenPage() {
    const LineBytesList& bytes = compiler_.lineBytes();
    for (std::size_t i = 0; i < listing_.size() && i < bytes.size(); ++i) {
      // For a PAGE line that selects the page no output writes, the bytes that follow on that page
      // are counted up to the next PAGE line.
      if (listing_[i].kind != LineKind::Page || bytes[i].page != UnwrittenPage) continue;
      std::int64_t count = 0;
      for (std::size_t j = i + 1;
           j < bytes.size() && bytes[j].page == UnwrittenPage && listing_[j].kind != LineKind::Page;
           ++j) {
        count += bytes[j].length;
      }
      if (count > 0) {
        Add(i, FindingKind::Warning,
            FindingMessage(FindingText::PageWrittenByNone,
                           {std::to_string(UnwrittenPage), std::to_string(count)}));
      }
    }
  }

  void FindMainPagePastEnd() {
    const std::int64_t origin = compiler_.origin();
    const std::int64_t size = compiler_.pageSize(MainPage);
    // Returns while the whole main page fits. Origin #FF00 with 512 bytes ends at #10100, past
    // MemoryEnd, and the message then names #100FF as its last address.
    if (origin + size <= MemoryEnd) return;
    const LineBytesList& bytes = compiler_.lineBytes();
    for (std::size_t i = 0; i < listing_.size() && i < bytes.size(); ++i) {
      const std::int64_t end = origin + bytes[i].offset + bytes[i].length;
      // Lines with no main-page bytes, or ending inside memory, are skipped. Only the first line
      // that crosses gets the warning.
      if (bytes[i].page != MainPage || bytes[i].length == 0 || end <= MemoryEnd) continue;
      Add(i, FindingKind::Warning,
          FindingMessage(FindingText::MainPagePastEnd,
                         {ValueText(origin), std::to_string(size), HexText(origin + size - 1)}));
      return;
    }
  }

  void FindFailureHints() {
    const std::int32_t failed = compiler_.failedLine();
    // A failed line outside the listing gets no hints.
    if (failed < 1 || static_cast<std::size_t>(failed) > listing_.size()) return;
    const auto i = static_cast<std::size_t>(failed - 1);
    LineFields fields;
    const ListingLine fresh = Resplit(i, &fields);
    FindNumbersReadAsNames(i, fresh);
    if (!pass1Complete_ && fresh.mnemonic == "DEFS") FindForwardLabelInPass1(i, fresh);
    FindNamesInList(i, fresh);
    // Only the closing "Ошибка": the encoder refused the line without a word.
    if (IsPass2Failure() && compiler_.failureMessages().size() == 1 &&
        !IsDirective(fresh.mnemonic)) {
      const std::string_view text = source_.LineView(static_cast<int>(i));
      std::string_view operands =
          text.substr(fields.operandsBegin, fields.codeEnd - fields.operandsBegin);
      // The operand text runs from where the operands begin to the end of the code part, minus
      // trailing blanks and tabs, as the source wrote it for the message.
      while (!operands.empty() && (operands.back() == ' ' || operands.back() == '\t')) {
        operands.remove_suffix(1);
      }
      FindRefusedOperands(i, fresh.mnemonic, operands);
    }
  }

  // Pass 1 stopped here: the labels below it have no address yet.
  void FindForwardLabelInPass1(std::size_t i, const ListingLine& fresh) {
    for (const ExpressionTerm& term : ExpressionTerms(fresh.operand1.ExpressionText())) {
      if (term.text == "$" || TermNumberValue(term.text)) continue;
      const int at = LabelLine(term.text);
      // Skips $, numbers, unknown names, labels at or before this line, and EQU labels. The first
      // remaining term gets the hint and ends the search.
      if (at < 0 || static_cast<std::size_t>(at) <= i || listing_.Line(at).mnemonic == "EQU") {
        continue;
      }
      Add(i, FindingKind::Hint,
          FindingMessage(FindingText::ForwardLabelInDefsPass1,
                         {SourceTerm(i, term.text), std::to_string(at + 1)}));
      return;
    }
  }

  // Numbers as other assemblers write them; here each is a name.
  void FindNumbersReadAsNames(std::size_t i, const ListingLine& fresh) {
    for (const Operand* op : {&fresh.operand1, &fresh.operand2}) {
      for (const ExpressionTerm& term : ExpressionTerms(op->ExpressionText())) {
        const std::optional<std::string> written = HexSpelling(term.text);
        // A term spelled like a foreign hex number but defined as a label here is left alone,
        // since the name is then what was meant.
        if (!written || LabelLine(term.text) >= 0) continue;
        Add(i, FindingKind::Hint,
            FindingMessage(FindingText::NumberReadAsName, {SourceTerm(i, term.text), *written}));
      }
    }
  }

  // The term as the source spells it (the listing has it upper-cased).
  std::string_view SourceTerm(std::size_t i, std::string_view upper) const {
    const std::string_view text = source_.LineView(static_cast<int>(i));
    // Upper-cases each window of the source line and compares it with the term. The first match
    // gives the source spelling; with no match, the upper-cased term is returned.
    for (std::size_t at = 0; at + upper.size() <= text.size(); ++at) {
      std::string candidate(text.substr(at, upper.size()));
      UpperCaseCp1251(candidate);
      if (candidate == upper) return text.substr(at, upper.size());
    }
    return upper;
  }

  // "#FF" for $FF, 0XFF and 0FFH; nothing for any other term.
  static std::optional<std::string> HexSpelling(std::string_view term) {
    std::string_view digits;
    // The term is already upper-cased, so "0X" also covers 0x. The trailing-H form needs a leading
    // digit so that names such as ACH are not read as numbers; $FF gives #FF.
    if (term.size() > 1 && term.front() == '$') {
      digits = term.substr(1);
    } else if (term.size() > 2 && term.substr(0, 2) == "0X") {
      digits = term.substr(2);
    } else if (term.size() > 1 && term.back() == 'H' && term.front() >= '0' &&
               term.front() <= '9') {
      digits = term.substr(0, term.size() - 1);
    } else {
      return std::nullopt;
    }
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return HexDigitValue(c) >= 0; })) {
      return std::nullopt;
    }
    std::string written(1, '#');
    written.append(digits);
    return written;
  }

  // DEFB and DEFW evaluate a list as one expression; only a whole operand may be a name.
  void FindNamesInList(std::size_t i, const ListingLine& fresh) {
    // A single-item operand is not checked, because it stands whole and may be a name.
    if ((fresh.mnemonic != "DEFB" && fresh.mnemonic != "DEFW") || fresh.operand2.text.empty()) {
      return;
    }
    // Rejoins the two operand fields with a comma so the items can be split again as the source
    // listed them.
    std::string list(fresh.operand1.text.view());
    list += ',';
    list += fresh.operand2.text.view();
    for (std::string_view item : ListItems(list)) {
      Operand data;
      data.text = item;
      // A scratch operand keeps the classifiers from writing into fresh. An item in no literal
      // form is taken as a name, and only the first such item gets the hint.
      if (IsByteValue(data) || IsWordValue(data) || IsString(data) || DecimalLiteralValue(item)) {
        continue;
      }
      Add(i, FindingKind::Hint,
          FindingMessage(FindingText::ListHoldsName, {fresh.mnemonic, SourceTerm(i, item)}));
      return;
    }
  }

  // The items of a list, split at commas outside double quotes.
  static std::vector<std::string_view> ListItems(std::string_view list) {
    std::vector<std::string_view> items;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= list.size(); ++at) {
      if (at < list.size() && list[at] == '"') quoted = !quoted;
      // Letting at reach the size treats the end as a final comma, so the last item is kept. "A,B"
      // gives A and B, and an empty list gives one empty item.
      if (at == list.size() || (list[at] == ',' && !quoted)) {
        items.push_back(list.substr(start, at - start));
        start = at + 1;
      }
    }
    return items;
  }

  // Encodes the failed line again with its numbers replaced: when an in-range value makes it
  // encode, a value was out of range; when none does, the instruction lacks the operand form.
  void FindRefusedOperands(std::size_t i, std::string_view mnemonic, std::string_view operands) {
    const ListingLine failed = listing_.Line(i);
    std::array<bool, 2> numeric{};
    const std::array<const Operand*, 2> ops = {&failed.operand1, &failed.operand2};
    for (std::size_t k = 0; k < 2; ++k) {
      // An operand counts as numeric when it evaluated and its expression is a decimal literal.
      // Only these operands are replaced in the probes.
      numeric[k] = ops[k]->value != NoValue && DecimalLiteralValue(ops[k]->ExpressionText());
    }
    // If the line encodes with every numeric operand set to 0, the form exists and a value must be
    // too large. For 300 the probe then tries 65535 in its place: if that encodes, a word is out
    // of range; otherwise a byte is.
    if (Encodes(failed, numeric, "0", "0")) {
      for (std::size_t k = 0; k < 2; ++k) {
        const std::int32_t value = ops[k]->value;
        // Values in -128..255 fit a byte and cannot be the cause, so only the first numeric
        // operand outside that range is reported. If there is none, no hint is added.
        if (!numeric[k] || (value >= -128 && value <= 255)) continue;
        const bool word = Encodes(failed, numeric, k == 0 ? "65535" : "0", k == 1 ? "65535" : "0");
        Add(i, FindingKind::Hint,
            FindingMessage(word ? FindingText::WordOutOfRange : FindingText::ByteOutOfRange,
                           {std::to_string(value)}));
        return;
      }
      return;
    }
    Add(i, FindingKind::Hint, FindingMessage(FindingText::NoSuchOperands, {mnemonic, operands}));
  }

  bool Encodes(const ListingLine& failed, const std::array<bool, 2>& numeric,
               std::string_view first, std::string_view second) const {
    // Works on a copy, so the listing is untouched. The empty listing, cleared label index and
    // null log make a throwaway state for EncodeStatement.
    ListingLine probe = failed;
    if (numeric[0]) probe.operand1.ExpressionText() = first;
    if (numeric[1]) probe.operand2.ExpressionText() = second;
    probe.operand1.settled = false;
    // Its operands are numbers and register names now: no label is looked up.
    NullLog log;
    Listing noListing;
    LabelIndex noLabels;
    noLabels.Clear(0);
    CompileState scratch(log, noListing, noLabels);
    return EncodeStatement(scratch, probe) != EncodeError;
  }

  // These are references into the compiler and the source, so a FindingScan must not outlive
  // either.
  const MIRTCompiler& compiler_;
  const SourceText& source_;
  const Listing& listing_;
  const bool compiled_;
  const bool pass1Complete_;
  std::vector<Finding> findings_;
};

}  // namespace

// Each call builds a fresh scan and moves its findings out.
std::vector<Finding> FindCompileFindings(const MIRTCompiler& compiler, const SourceText& source) {
  return FindingScan(compiler, source).Scan();
}
