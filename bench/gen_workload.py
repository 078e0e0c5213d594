#!/usr/bin/env python3
"""Writes the benchmark sources: the same seed and scale give the same bytes on any machine.

Two workloads, both in the syntax that zxmirt-asm and pasmo read alike (labels from column 1,
statements indented, decimal numbers, EQU, one literal list per DEFB, single-item DEFW), so
their --bin outputs can be compared byte for byte:

  program  a hand-written-looking program: a label every six lines, forward and backward
           JP/CALL/JR/DJNZ, IX/IY with displacements, DEFB/DEFW, comments; ORG 24576,
           about 17,500 lines and 34 KB of code at scale 1.
  symbols  a symbol-heavy source: chains of EQU labels, each defined from the one before,
           comment lines, and about 10,000 code lines that load those symbols; about 630,000
           lines and 30 KB of code at scale 1.

Scale: the program is scaled by its number of blocks (code and lines grow together; scales
above 1 would not fit the 64 KB address space, so use 0.25 and 0.5 for a scaling series).
The symbols workload is scaled in its EQU chains and comments, the bulk of its lines; its code
stays at the scale-1 amount so that every scale fits the address space.
"""

import argparse
import sys

MASK64 = (1 << 64) - 1


class SplitMix64:
    """A small PRNG of our own, so the sources do not depend on Python's random module."""

    def __init__(self, seed):
        self.state = seed & MASK64

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK64
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK64
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK64
        return z ^ (z >> 31)

    def below(self, n):
        return self.next() % n

    def between(self, lo, hi):
        return lo + self.below(hi - lo + 1)

    def pick(self, items):
        return items[self.below(len(items))]


REGS = ["A", "B", "C", "D", "E", "H", "L"]
REGS_BL = ["B", "C", "D", "E", "H", "L"]
PAIRS = ["BC", "DE", "HL"]
INDEX = ["IX", "IY"]
CONDS = ["NZ", "Z", "NC", "C", "PO", "PE", "P", "M"]
JR_CONDS = ["NZ", "Z", "NC", "C"]
# Arithmetic and logic, each followed by its operand.
ALU_OPS = ["ADD A,", "ADC A,", "SUB ", "AND ", "XOR ", "OR ", "CP "]
COMMENTS = [
    "next entry",
    "save the counter",
    "wrap around the table",
    "border colour",
    "check the key row",
    "copy one attribute row",
    "Loop until done",
    "scroll the window by one pixel",
]

PROGRAM_BLOCKS = 2917  # 6 lines each: about 17,500 lines
ORIGIN = 24576


def displacement(rng):
    d = rng.between(-128, 127)
    return "+%d" % d if d >= 0 else "%d" % d


def program_statement(rng, block, blocks):
    """One indented statement of at most 4 bytes, so JR across three blocks stays in range."""
    roll = rng.below(100)
    near_back = "L%d" % max(0, block - rng.between(0, 3))
    near_fwd = "L%d" % min(blocks - 1, block + rng.between(1, 3))
    far = "L%d" % rng.below(blocks)
    if roll < 12:
        return "LD %s,(%s%s)" % (rng.pick(REGS), rng.pick(INDEX), displacement(rng))
    if roll < 20:
        return "LD (%s%s),%s" % (rng.pick(INDEX), displacement(rng), rng.pick(REGS))
    if roll < 24:
        return "LD (%s%s),%d" % (rng.pick(INDEX), displacement(rng), rng.below(256))
    if roll < 28:
        return "%s(%s%s)" % (rng.pick(ALU_OPS), rng.pick(INDEX), displacement(rng))
    if roll < 32:
        return "%s %d,(%s%s)" % (rng.pick(["BIT", "SET", "RES"]), rng.below(8),
                                 rng.pick(INDEX), displacement(rng))
    if roll < 38:
        return "JP %s" % far
    if roll < 41:
        return "JP %s,%s" % (rng.pick(CONDS), far)
    if roll < 46:
        return "CALL %s" % far
    if roll < 48:
        return "CALL %s,%s" % (rng.pick(CONDS), far)
    if roll < 53:
        return "JR %s" % rng.pick([near_back, near_fwd])
    if roll < 57:
        return "JR %s,%s" % (rng.pick(JR_CONDS), rng.pick([near_back, near_fwd]))
    if roll < 59:
        return "DJNZ %s" % rng.pick([near_back, near_fwd])
    if roll < 63:
        items = ",".join(str(rng.below(256)) for _ in range(rng.between(1, 4)))
        return "DEFB %s" % items
    if roll < 66:
        return "DEFW %s" % rng.pick([far, str(rng.below(65536))])
    if roll < 70:
        return "LD %s,%d" % (rng.pick(PAIRS), rng.below(65536))
    if roll < 73:
        return "LD %s,%s" % (rng.pick(PAIRS + INDEX), far)
    if roll < 77:
        return "LD %s,%d" % (rng.pick(REGS), rng.below(256))
    if roll < 81:
        return "LD %s,%s" % (rng.pick(REGS_BL), rng.pick(REGS))
    if roll < 84:
        return "%s%d" % (rng.pick(ALU_OPS), rng.below(256))
    if roll < 87:
        return "%s %s" % (rng.pick(["INC", "DEC"]), rng.pick(REGS + PAIRS))
    if roll < 90:
        return "%s %s" % (rng.pick(["PUSH", "POP"]), rng.pick(PAIRS + INDEX + ["AF"]))
    if roll < 92:
        return "LD (%d),A" % rng.between(16384, 65535)
    if roll < 94:
        return "LD A,(%s)" % far
    if roll < 96:
        return "EX DE,HL"
    if roll < 98:
        return rng.pick(["RET", "RET NZ", "NOP", "RLCA", "EXX", "LDIR", "NEG", "XOR A"])
    return "RL %s" % rng.pick(REGS)


def program(rng, scale, out):
    blocks = max(1, int(round(PROGRAM_BLOCKS * scale)))
    out.append("; benchmark program, %d blocks" % blocks)
    out.append("\tORG %d" % ORIGIN)
    for block in range(blocks):
        # The block's first line bears its label; a quarter of the others are comments or blank.
        lines = ["L%d:\t%s" % (block, program_statement(rng, block, blocks))]
        for _ in range(5):
            roll = rng.below(8)
            if roll == 0:
                lines.append("; %s" % rng.pick(COMMENTS))
            elif roll == 1:
                lines.append("")
            else:
                statement = program_statement(rng, block, blocks)
                if rng.below(5) == 0:
                    statement += "\t; %s" % rng.pick(COMMENTS)
                lines.append("\t" + statement)
        out.extend(lines)


SYMBOL_CHAIN = 500  # EQU lines per chain
SYMBOL_CHAINS = 1118  # at scale 1: 559,000 EQU lines
SYMBOL_CODE = 10000
COMMENT_EVERY = 9  # one comment line after every ninth EQU line


def symbols(rng, scale, out):
    chains = max(1, int(round(SYMBOL_CHAINS * scale)))
    total_equ = chains * SYMBOL_CHAIN
    # Code lines are spread evenly among the EQU lines and name symbols from anywhere.
    code_every = max(1, total_equ // SYMBOL_CODE)
    out.append("; benchmark symbols, %d chains of %d" % (chains, SYMBOL_CHAIN))
    out.append("\tORG %d" % ORIGIN)
    count = 0
    code = 0
    for chain in range(chains):
        out.append("; chain %d" % chain)
        base = rng.below(4096)
        out.append("S%d_0 EQU %d" % (chain, base))
        for k in range(1, SYMBOL_CHAIN):
            step = rng.below(64)
            out.append("S%d_%d EQU S%d_%d+%d" % (chain, k, chain, k - 1, step))
            count += 1
            if count % COMMENT_EVERY == 0:
                out.append("; %s" % rng.pick(COMMENTS))
            if count % code_every == 0 and code < SYMBOL_CODE:
                code += 1
                target = "S%d_%d" % (rng.below(chains), rng.below(SYMBOL_CHAIN))
                roll = rng.below(4)
                if roll == 0:
                    out.append("\tLD %s,%s" % (rng.pick(PAIRS), target))
                elif roll == 1:
                    out.append("\tLD %s,%s" % (rng.pick(INDEX), target))
                elif roll == 2:
                    out.append("\tLD A,(%s)" % target)
                else:
                    out.append("\tLD (%s),%s" % (target, rng.pick(["A", "HL"])))
    # A chain grows by at most 63 per line from at most 4095: every value is a word.
    assert 4095 + 63 * SYMBOL_CHAIN < 65536


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("kind", choices=["program", "symbols"])
    parser.add_argument("--scale", type=float, default=1.0)
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("-o", "--output", default="-")
    args = parser.parse_args()

    rng = SplitMix64(args.seed * 0x10001 + (1 if args.kind == "program" else 2))
    out = []
    (program if args.kind == "program" else symbols)(rng, args.scale, out)
    text = "\r\n".join(out) + "\r\n"
    if args.output == "-":
        sys.stdout.write(text)
    else:
        with open(args.output, "w", newline="", encoding="ascii") as f:
            f.write(text)


if __name__ == "__main__":
    main()
