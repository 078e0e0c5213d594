// Our snapshots resumed in the z80ex Z80 core as an emulator resumes them, and run to HALT.

#include <gtest/gtest.h>
#include <z80ex/z80ex.h>

#include <array>
#include <memory>

#include "LineSeams.h"
#include "MIRTCompiler.h"
#include "OutputImages.h"
#include "PagesCompiler.h"
#include "SourceDecoding.h"

namespace {

// RAM banks and the paging port of a 128K machine; a 48K machine is the same with bank 0
// fixed at #C000. The ROM is left blank: the programs under test never call it.
struct Machine {
  std::array<std::array<std::uint8_t, 16384>, 8> bank{};
  std::array<std::uint8_t, 16384> rom{};
  int paged = 0;
  bool model128K = false;

  std::uint8_t& At(std::uint16_t address) {
    switch (address >> 14) {
      case 0:
        return rom[address & 0x3FFF];
      case 1:
        return bank[5][address & 0x3FFF];
      case 2:
        return bank[2][address & 0x3FFF];
      default:
        return bank[static_cast<std::size_t>(paged)][address & 0x3FFF];
    }
  }
};

Z80EX_BYTE ReadMemory(Z80EX_CONTEXT*, Z80EX_WORD address, int, void* machine) {
  return static_cast<Machine*>(machine)->At(address);
}
void WriteMemory(Z80EX_CONTEXT*, Z80EX_WORD address, Z80EX_BYTE value, void* machine) {
  if (address >= 0x4000) static_cast<Machine*>(machine)->At(address) = value;
}
Z80EX_BYTE ReadPort(Z80EX_CONTEXT*, Z80EX_WORD, void*) { return 0xFF; }
void WritePort(Z80EX_CONTEXT*, Z80EX_WORD port, Z80EX_BYTE value, void* data) {
  auto* machine = static_cast<Machine*>(data);
  // The 128K paging port answers when A15 and A1 are low.
  if (machine->model128K && (port & 0x8002) == 0) machine->paged = value & 0x07;
}
Z80EX_BYTE InterruptVector(Z80EX_CONTEXT*, void*) { return 0xFF; }

struct CpuDeleter {
  void operator()(Z80EX_CONTEXT* cpu) const { z80ex_destroy(cpu); }
};

int Word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8);
}

// Loads an SNA file image the way emulators read the format, independent of how we write it.
std::unique_ptr<Z80EX_CONTEXT, CpuDeleter> Resume(const std::vector<std::uint8_t>& sna,
                                                  Machine& machine) {
  machine.model128K = sna.size() == 131103;
  std::size_t at = 27;
  if (machine.model128K) machine.paged = sna[49181] & 0x07;
  for (const int b : {5, 2, machine.model128K ? machine.paged : 0}) {
    std::copy_n(sna.begin() + static_cast<std::ptrdiff_t>(at), 16384,
                machine.bank[static_cast<std::size_t>(b)].begin());
    at += 16384;
  }
  std::unique_ptr<Z80EX_CONTEXT, CpuDeleter> cpu(
      z80ex_create(ReadMemory, &machine, WriteMemory, &machine, ReadPort, &machine, WritePort,
                   &machine, InterruptVector, &machine));
  z80ex_set_reg(cpu.get(), regI, sna[0]);
  z80ex_set_reg(cpu.get(), regHL_, static_cast<Z80EX_WORD>(Word(sna, 1)));
  z80ex_set_reg(cpu.get(), regDE_, static_cast<Z80EX_WORD>(Word(sna, 3)));
  z80ex_set_reg(cpu.get(), regBC_, static_cast<Z80EX_WORD>(Word(sna, 5)));
  z80ex_set_reg(cpu.get(), regAF_, static_cast<Z80EX_WORD>(Word(sna, 7)));
  z80ex_set_reg(cpu.get(), regHL, static_cast<Z80EX_WORD>(Word(sna, 9)));
  z80ex_set_reg(cpu.get(), regDE, static_cast<Z80EX_WORD>(Word(sna, 11)));
  z80ex_set_reg(cpu.get(), regBC, static_cast<Z80EX_WORD>(Word(sna, 13)));
  z80ex_set_reg(cpu.get(), regIY, static_cast<Z80EX_WORD>(Word(sna, 15)));
  z80ex_set_reg(cpu.get(), regIX, static_cast<Z80EX_WORD>(Word(sna, 17)));
  z80ex_set_reg(cpu.get(), regIFF1, (sna[19] >> 2) & 1);
  z80ex_set_reg(cpu.get(), regIFF2, (sna[19] >> 2) & 1);
  z80ex_set_reg(cpu.get(), regR, sna[20]);
  z80ex_set_reg(cpu.get(), regAF, static_cast<Z80EX_WORD>(Word(sna, 21)));
  z80ex_set_reg(cpu.get(), regIM, sna[25]);
  auto sp = static_cast<Z80EX_WORD>(Word(sna, 23));
  if (machine.model128K) {
    z80ex_set_reg(cpu.get(), regPC, static_cast<Z80EX_WORD>(Word(sna, 49179)));
    at = 49183;
    for (int b = 0; b < 8; ++b) {
      if (b == 2 || b == 5 || b == machine.paged) continue;
      std::copy_n(sna.begin() + static_cast<std::ptrdiff_t>(at), 16384,
                  machine.bank[static_cast<std::size_t>(b)].begin());
      at += 16384;
    }
  } else {
    // The 48K form keeps PC on the stack: RETN does this on a real machine.
    z80ex_set_reg(cpu.get(), regPC,
                  static_cast<Z80EX_WORD>(machine.At(sp) |
                                          (machine.At(static_cast<Z80EX_WORD>(sp + 1)) << 8)));
    sp = static_cast<Z80EX_WORD>(sp + 2);
  }
  z80ex_set_reg(cpu.get(), regSP, sp);
  EXPECT_EQ(at, sna.size()) << "every byte of the file was read";
  return cpu;
}

bool RunToHalt(Z80EX_CONTEXT* cpu) {
  for (int step = 0; step < 100000; ++step) {
    if (z80ex_doing_halt(cpu)) return true;
    z80ex_step(cpu);
  }
  return false;
}

TEST(SnapshotRun, The48KSnapshotStartsTheCodeAtOriginWithBankZeroAtC000) {
  const std::vector<std::uint8_t> program = {
      0x21, 0x00, 0x90,  // LD HL,#9000
      0x36, 0xA5,        // LD (HL),#A5
      0x3A, 0x00, 0xC0,  // LD A,(#C000)
      0x32, 0x01, 0x90,  // LD (#9001),A
      0xCD, 0x10, 0x80,  // CALL #8010
      0x76,              // HALT
      0x00, 0x3E, 0x3C,  // #8010: LD A,#3C
      0x32, 0x02, 0x90,  // LD (#9002),A
      0xC9,              // RET
  };
  const OutputImage image =
      BuildSNA(PagesCompiler().Origin(0x8000).Page(2, program).Page(0, {0x5A}), true);
  Machine machine;
  auto cpu = Resume(image.bytes, machine);
  ASSERT_TRUE(RunToHalt(cpu.get()));
  EXPECT_EQ(machine.At(0x9000), 0xA5);
  EXPECT_EQ(machine.At(0x9001), 0x5A);
  EXPECT_EQ(machine.At(0x9002), 0x3C) << "the stack above the popped return address works";
  EXPECT_EQ(z80ex_get_reg(cpu.get(), regPC), 0x800E) << "stopped at our HALT";
  EXPECT_EQ(z80ex_get_reg(cpu.get(), regSP), 0x8000);
}

TEST(SnapshotRun, The128KSnapshotStartsAtPcAndPagesItsBanksThrough7FFD) {
  const std::vector<std::uint8_t> program = {
      0x01, 0xFD, 0x7F,  // LD BC,#7FFD
      0x3E, 0x13,        // LD A,#13: bank 3, 48K ROM
      0xED, 0x79,        // OUT (C),A
      0x3A, 0x00, 0xC0,  // LD A,(#C000)
      0x32, 0x00, 0x90,  // LD (#9000),A
      0x3E, 0x77,        // LD A,#77
      0x32, 0x01, 0xC0,  // LD (#C001),A
      0x3E, 0x16,        // LD A,#16: bank 6
      0xED, 0x79,        // OUT (C),A
      0x3A, 0xFF, 0xFF,  // LD A,(#FFFF)
      0x32, 0x01, 0x90,  // LD (#9001),A
      0x3E, 0x10,        // LD A,#10: bank 0 again
      0xED, 0x79,        // OUT (C),A
      0x3A, 0x00, 0xC0,  // LD A,(#C000)
      0x32, 0x02, 0x90,  // LD (#9002),A
      0x76,              // HALT
  };
  std::vector<std::uint8_t> bank6(16384, 0x00);
  bank6[16383] = 0x66;
  const OutputImage image = BuildSNA(PagesCompiler()
                                         .Origin(0x8000)
                                         .Page(2, program)
                                         .Page(0, {0xB0})
                                         .Page(3, {0x33})
                                         .Page(6, bank6),
                                     false);
  Machine machine;
  auto cpu = Resume(image.bytes, machine);
  EXPECT_EQ(machine.paged, 0);
  ASSERT_TRUE(RunToHalt(cpu.get()));
  EXPECT_EQ(machine.At(0x9000), 0x33) << "bank 3 from page 3";
  EXPECT_EQ(machine.At(0x9001), 0x66) << "last byte of bank 6";
  EXPECT_EQ(machine.At(0x9002), 0xB0) << "bank 0 from page 0";
  EXPECT_EQ(machine.bank[3][1], 0x77) << "written into bank 3 while it was paged in";
  EXPECT_EQ(machine.bank[0][1], 0x00);
  EXPECT_EQ(z80ex_get_reg(cpu.get(), regPC), 0x8026) << "stopped at our HALT";
}

// The same path with the real assembler: a subroutine called through the stack, a 128K bank
// paged in, and data from another bank, all placed by PAGE.
TEST(SnapshotRun, AnAssembledProgramRunsFromTheSnapshot) {
  MIRTCompiler compiler;
  const SourceLines source(
      "        ORG #8000\n"
      "START   LD BC,#7FFD\n"
      "        LD A,#14          ; bank 4\n"
      "        OUT (C),A\n"
      "        LD HL,#C000\n"
      "        LD DE,#9000\n"
      "        CALL COPY\n"
      "        HALT\n"
      "COPY    LD A,(HL)\n"
      "        LD (DE),A\n"
      "        INC HL\n"
      "        INC DE\n"
      "        OR A\n"
      "        JR NZ,COPY\n"
      "        RET\n"
      "        PAGE 4\n"
      "        DEFM \"BANK4\"\n"
      "        DEFB 0\n");
  LinesLog log;
  ASSERT_TRUE(compiler.Compile(source, log)) << log.lines.back();
  const OutputImage image = BuildSNA(compiler, false);
  EXPECT_TRUE(image.warnings.empty());
  Machine machine;
  auto cpu = Resume(image.bytes, machine);
  ASSERT_TRUE(RunToHalt(cpu.get()));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&machine.At(0x9000))), "BANK4");
  EXPECT_EQ(machine.paged, 4);
  EXPECT_EQ(z80ex_get_reg(cpu.get(), regSP), 0x7FFE) << "the CALL returned";
}

}  // namespace
