#pragma once
// Every documented Z80 instruction form, one statement per line, in the spelling both our
// dialect and pasmo accept: decimal numbers, labels, lower case. Operand values sit at
// their edges (0, 127, 128, 255, -1, -128; displacements 0, 127, -128), relative jumps at
// both ends of their range.

#include <string>
#include <vector>

#include "AssemblerTestSupport.h"

class InstructionCorpus {
 public:
  // Line 1 is the ORG; every later line carries the label L<index> so that another
  // assembler's symbol table tells where each line landed.
  static constexpr int Origin = 32768;

  InstructionCorpus() { Build(); }

  const std::vector<std::string>& Statements() const { return statements_; }

  static std::string Label(std::size_t index) { return Numbered("L", static_cast<int>(index)); }

  // The source lines: the ORG, then each statement behind its label.
  std::vector<std::string> SourceLines() const {
    std::vector<std::string> lines = {" org " + std::to_string(Origin)};
    for (std::size_t i = 0; i < statements_.size(); ++i) {
      lines.push_back(Label(i) + ": " + statements_[i]);
    }
    return lines;
  }

 private:
  std::size_t Add(const std::string& statement) {
    statements_.push_back(statement);
    return statements_.size() - 1;
  }

  void ForEach(const std::vector<std::string>& items, const std::string& before,
               const std::string& after = "") {
    for (const auto& item : items) Add(before + item + after);
  }

  void Build() {
    const std::vector<std::string> regs = {"a", "b", "c", "d", "e", "h", "l"};
    const std::vector<std::string> bytes = {"0", "1", "127", "128", "255", "-1", "-128"};
    const std::vector<std::string> words = {"0", "1", "255", "256", "4660", "32768", "65535"};
    const std::vector<std::string> conds = {"nz", "z", "nc", "c", "po", "pe", "p", "m"};
    std::vector<std::string> indexed;
    for (const std::string ix : {"ix", "iy"}) {
      indexed.push_back("(" + ix + ")");
      for (const std::string d : {"+0", "+5", "+127", "-1", "-128"}) {
        indexed.push_back("(" + ix + d + ")");
      }
    }
    std::vector<std::string> rm = regs;
    rm.push_back("(hl)");
    rm.insert(rm.end(), indexed.begin(), indexed.end());

    // 8-bit loads.
    for (const auto& r : regs) {
      ForEach(regs, "ld " + r + ",");
      ForEach(bytes, "ld " + r + ",");
      Add("ld " + r + ",(hl)");
      Add("ld (hl)," + r);
      ForEach(indexed, "ld " + r + ",");
      for (const auto& x : indexed) Add("ld " + x + "," + r);
    }
    ForEach(bytes, "ld (hl),");
    for (const auto& x : indexed) ForEach({"0", "255", "-128"}, "ld " + x + ",");
    ForEach({"(bc)", "(de)", "i", "r"}, "ld a,");
    ForEach({"(bc)", "(de)", "i", "r"}, "ld ", ",a");
    ForEach(words, "ld a,(", ")");
    ForEach(words, "ld (", "),a");

    // 16-bit loads and the stack.
    for (const std::string rr : {"bc", "de", "hl", "sp", "ix", "iy"}) {
      ForEach(words, "ld " + rr + ",");
      ForEach({"0", "4660", "65535"}, "ld " + rr + ",(", ")");
      ForEach({"0", "4660", "65535"}, "ld (", ")," + rr);
    }
    ForEach({"hl", "ix", "iy"}, "ld sp,");
    for (const std::string op : {"push ", "pop "}) {
      ForEach({"bc", "de", "hl", "af", "ix", "iy"}, op);
    }

    // Exchanges and the block group.
    ForEach({"ex de,hl", "ex af,af'", "ex (sp),hl", "ex (sp),ix", "ex (sp),iy", "exx"}, "");
    ForEach({"ldi", "ldir", "ldd", "lddr", "cpi", "cpir", "cpd", "cpdr", "ini", "inir", "ind",
             "indr", "outi", "otir", "outd", "otdr"},
            "");

    // 8-bit arithmetic and logic.
    for (const std::string op :
         {"add a,", "adc a,", "sbc a,", "sub ", "and ", "xor ", "or ", "cp "}) {
      ForEach(rm, op);
      ForEach(bytes, op);
    }
    for (const std::string op : {"inc ", "dec "}) {
      ForEach(rm, op);
      ForEach({"bc", "de", "hl", "sp", "ix", "iy"}, op);
    }

    // General purpose and CPU control.
    ForEach({"daa", "cpl", "neg", "ccf", "scf", "nop", "halt", "di", "ei", "im 0", "im 1", "im 2"},
            "");

    // 16-bit arithmetic.
    for (const std::string rr : {"bc", "de", "hl", "sp"}) {
      Add("add hl," + rr);
      Add("adc hl," + rr);
      Add("sbc hl," + rr);
    }
    ForEach({"bc", "de", "ix", "sp"}, "add ix,");
    ForEach({"bc", "de", "iy", "sp"}, "add iy,");

    // Rotates, shifts and bits.
    ForEach({"rlca", "rla", "rrca", "rra", "rld", "rrd"}, "");
    for (const std::string op : {"rlc ", "rl ", "rrc ", "rr ", "sla ", "sra ", "srl "}) {
      ForEach(rm, op);
    }
    for (const std::string op : {"bit ", "set ", "res "}) {
      for (int b = 0; b < 8; ++b) ForEach(rm, op + std::to_string(b) + ",");
    }

    // Jumps, calls, returns and restarts.
    for (const auto& nn : words) {
      Add("jp " + nn);
      Add("call " + nn);
      for (const auto& cc : conds) {
        Add("jp " + cc + "," + nn);
        Add("call " + cc + "," + nn);
      }
    }
    ForEach({"jp (hl)", "jp (ix)", "jp (iy)", "ret", "reti", "retn"}, "");
    ForEach(conds, "ret ");
    ForEach({"0", "8", "16", "24", "32", "40", "48", "56"}, "rst ");
    for (const std::string jump : {"jr ", "jr nz,", "jr z,", "jr nc,", "jr c,", "djnz "}) {
      Add(jump + "$");
      Add(jump + "$+2");
      // Backward to the far end: the target is 126 bytes before the jump, d = -128.
      const std::size_t back = Add("defs 126");
      Add(jump + Label(back));
      // Forward to the far end: 127 bytes lie between the jump and its target.
      const std::size_t forward = statements_.size();
      Add(jump + Label(forward + 2));
      Add("defs 127");
      Add("nop");
    }

    // Input and output.
    ForEach({"0", "127", "254", "255"}, "in a,(", ")");
    ForEach(regs, "in ", ",(c)");
    ForEach({"0", "127", "254", "255"}, "out (", "),a");
    ForEach(regs, "out (c),");
  }

  std::vector<std::string> statements_;
};
