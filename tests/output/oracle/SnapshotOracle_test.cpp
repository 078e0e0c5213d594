// libspectrum, the file library of the Fuse emulator, reads back the snapshots we write.

#include <gtest/gtest.h>
#include <libspectrum.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "OutputImages.h"
#include "PagesCompiler.h"
#include "ScratchDirectory.h"

namespace {

// The Snap handle frees the snapshot through libspectrum on every exit path, including a failed
// ASSERT in the middle of a test.
struct SnapDeleter {
  void operator()(libspectrum_snap* snap) const { libspectrum_snap_free(snap); }
};
using Snap = std::unique_ptr<libspectrum_snap, SnapDeleter>;

// Writes the image the way the front ends do, then lets libspectrum identify and parse the file.
Snap ReadBack(const OutputImage& image, const ScratchDirectory& dir,
              libspectrum_id_t expected = LIBSPECTRUM_ID_SNAPSHOT_SNA) {
  // ReadBack uses EXPECT rather than ASSERT so that it always returns a handle; callers then
  // ASSERT on the handle before they use it.
  EXPECT_EQ(image.error, "");
  // The extension follows the expected type, because the path is also passed to the identify and
  // read calls below.
  const std::string path =
      dir.File(expected == LIBSPECTRUM_ID_SNAPSHOT_SNA ? "image.sna" : "image.z80");
  EXPECT_EQ(WriteFileAtomically(path, image.bytes), "");
  // Parsing the bytes read back from disk, not image.bytes, also covers WriteFileAtomically.
  const std::vector<std::uint8_t> file = ReadBytes(path);
  EXPECT_EQ(libspectrum_init(), LIBSPECTRUM_ERROR_NONE);
  libspectrum_id_t type = LIBSPECTRUM_ID_UNKNOWN;
  EXPECT_EQ(libspectrum_identify_file(&type, path.c_str(), file.data(), file.size()),
            LIBSPECTRUM_ERROR_NONE);
  EXPECT_EQ(type, expected);
  Snap snap(libspectrum_snap_alloc());
  EXPECT_EQ(libspectrum_snap_read(snap.get(), file.data(), file.size(), type, path.c_str()),
            LIBSPECTRUM_ERROR_NONE);
  return snap;
}

// Holds the machine state that every snapshot shares: IM 1, border 7 (the low three bits of the
// ULA output), both interrupt flip-flops set, fixed I, IY and HL, and page 5 holding a zero first
// screen byte and 0x38 at the first and last attribute.
void ExpectMachineState(libspectrum_snap* snap) {
  EXPECT_EQ(libspectrum_snap_im(snap), 1);
  EXPECT_EQ(libspectrum_snap_out_ula(snap) & 0x07, 7) << "border";
  EXPECT_EQ(libspectrum_snap_iff1(snap), 1);
  EXPECT_EQ(libspectrum_snap_iff2(snap), 1);
  EXPECT_EQ(libspectrum_snap_i(snap), 0x3F);
  EXPECT_EQ(libspectrum_snap_iy(snap), 0x5C3A);
  EXPECT_EQ(libspectrum_snap_hl(snap), 0x10A8);
  const libspectrum_byte* screen = libspectrum_snap_pages(snap, 5);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen[0x0000], 0x00);
  EXPECT_EQ(screen[0x1800], 0x38) << "first attribute";
  EXPECT_EQ(screen[0x1AFF], 0x38) << "last attribute";
}

TEST(SnapshotOracle, LibspectrumReadsThe48KFormAndPopsTheStartAddress) {
  ScratchDirectory dir;
  const PagesCompiler compiler =
      PagesCompiler().Origin(0x9C40).Page(2, {0x3E, 0x2A, 0xC9}).Page(0, {0x5A, 0xA5});
  // In the 48K form the code at 0x9C40 falls in page 2 at offset 0x9C40 - 0x8000 = 0x1C40, and
  // page 0 starts at 0xC000.
  Snap snap = ReadBack(BuildSNA(compiler, true), dir);
  ASSERT_TRUE(snap);
  EXPECT_EQ(libspectrum_snap_machine(snap.get()), LIBSPECTRUM_MACHINE_48);
  // libspectrum resumes a 48K snapshot as the machine does: PC popped from SP.
  EXPECT_EQ(libspectrum_snap_pc(snap.get()), 0x9C40);
  // After the pop, SP is back at the origin, so the file stored SP two lower with the start
  // address on top.
  EXPECT_EQ(libspectrum_snap_sp(snap.get()), 0x9C40);
  ExpectMachineState(snap.get());

  const libspectrum_byte* page2 = libspectrum_snap_pages(snap.get(), 2);
  ASSERT_NE(page2, nullptr);
  EXPECT_EQ(page2[0x1C40], 0x3E);
  EXPECT_EQ(page2[0x1C41], 0x2A);
  EXPECT_EQ(page2[0x1C42], 0xC9);
  const libspectrum_byte* page0 = libspectrum_snap_pages(snap.get(), 0);
  ASSERT_NE(page0, nullptr);
  EXPECT_EQ(page0[0], 0x5A);
  EXPECT_EQ(page0[1], 0xA5);
  const libspectrum_byte* page5 = libspectrum_snap_pages(snap.get(), 5);
  // Page 5 begins at 0x4000, hence the subtraction. RAMTOP must be origin - 1 = 0x9C3F.
  EXPECT_EQ(page5[0x5CB2 - 0x4000] | (page5[0x5CB3 - 0x4000] << 8), 0x9C3F) << "RAMTOP";
}

TEST(SnapshotOracle, LibspectrumReadsThe128KFormWithPcPagingAndEveryBank) {
  ScratchDirectory dir;
  PagesCompiler compiler;
  compiler.Origin(0x8000).Page(2, {0xC9}).Fill(0, 100, 0xB0);
  for (const int n : {1, 3, 4, 6, 7}) {
    // Bank n gets an n × 1000 byte ramp, so each bank has a different length and the zero check
    // after it is meaningful.
    compiler.Ramp(n, n * 1000, static_cast<std::uint8_t>(n * 16));
  }
  compiler.Fill(5, 50, 0xE5);
  Snap snap = ReadBack(BuildSNA(compiler, false), dir);
  ASSERT_TRUE(snap);
  // libspectrum files every 128K-long SNA under the Pentagon; what matters is 128K paging.
  EXPECT_NE(libspectrum_snap_machine(snap.get()), LIBSPECTRUM_MACHINE_48);
  EXPECT_TRUE(libspectrum_machine_capabilities(libspectrum_snap_machine(snap.get())) &
              LIBSPECTRUM_MACHINE_CAPABILITY_128_MEMORY);
  EXPECT_EQ(libspectrum_snap_pc(snap.get()), 0x8000);
  // The start address is pushed below 0x8000: SP 0x7FFE lies in page 5 at 0x3FFE, stored
  // little-endian as 00 80.
  EXPECT_EQ(libspectrum_snap_sp(snap.get()), 0x7FFE);
  EXPECT_EQ(libspectrum_snap_out_128_memoryport(snap.get()), 0x10);
  ExpectMachineState(snap.get());

  const libspectrum_byte* page5 = libspectrum_snap_pages(snap.get(), 5);
  EXPECT_EQ(page5[0x3FFE], 0x00) << "return address at SP";
  EXPECT_EQ(page5[0x3FFF], 0x80) << "return address at SP";
  EXPECT_EQ(libspectrum_snap_pages(snap.get(), 2)[0x0000], 0xC9);
  const libspectrum_byte* page0 = libspectrum_snap_pages(snap.get(), 0);
  EXPECT_EQ(page0[99], 0xB0);
  EXPECT_EQ(page0[100], 0x00);
  for (const int n : {1, 3, 4, 6, 7}) {
    SCOPED_TRACE("bank " + std::to_string(n));
    const libspectrum_byte* bank = libspectrum_snap_pages(snap.get(), n);
    ASSERT_NE(bank, nullptr);
    for (int i = 0; i < 16384; ++i) {
      // Bytes inside the ramp must match the compiler, and every byte after it must be zero.
      const std::uint8_t expected = i < n * 1000 ? compiler.pageByte(n, i) : 0x00;
      ASSERT_EQ(bank[i], expected) << "offset " << i;
    }
  }
  // The 50 bytes filled into page 5 are dropped, and page 5 keeps the machine's own contents.
  EXPECT_EQ(page5[0], 0x00) << "page 5 is never stored";
}

// The .z80 holds the machine of the .sna of its model and names that machine, so a 128K one
// is no Pentagon. Both files are read back by libspectrum and compared field by field.
TEST(SnapshotOracle, TheZ80FileHoldsTheSnapshotOfItsModelAsThatMachine) {
  PagesCompiler compiler;
  // Bank 0 gets 16385 bytes, one more than a bank holds, which gives the single "bank 0 cut"
  // warning; byte 16383 still carries 0xB0.
  compiler.Origin(0x9C40).Ramp(2, 300, 0x20).Fill(0, 16385, 0xB0);
  for (const int n : {1, 3, 4, 6, 7}) {
    compiler.Ramp(n, n * 2000, static_cast<std::uint8_t>(n * 16));
  }
  compiler.Fill(5, 50, 0xE5);
  struct Case {
    bool model48K;
    libspectrum_machine machine;
    std::vector<int> banks;
  };
  // The 48K model stores only the banks at 0x4000, 0x8000 and 0xC000; every other bank must read
  // back as null.
  const Case cases[] = {{true, LIBSPECTRUM_MACHINE_48, {5, 2, 0}},
                        {false, LIBSPECTRUM_MACHINE_128, {0, 1, 2, 3, 4, 5, 6, 7}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model48K ? "48K" : "128K");
    ScratchDirectory dir;
    const OutputImage z80Image = BuildZ80(compiler, c.model48K);
    const OutputImage snaImage = BuildSNA(compiler, c.model48K);
    EXPECT_EQ(z80Image.warnings, snaImage.warnings);
    EXPECT_EQ(z80Image.warnings.size(), 1u) << "bank 0 cut";
    Snap z80 = ReadBack(z80Image, dir, LIBSPECTRUM_ID_SNAPSHOT_Z80);
    Snap sna = ReadBack(snaImage, dir);
    ASSERT_TRUE(z80 && sna);
    EXPECT_EQ(libspectrum_snap_machine(z80.get()), c.machine);
    ExpectMachineState(z80.get());
    // Where the .sna keeps PC on the stack, the .z80 gives it outright and leaves the stack as
    // the .sna header has it: the start address on top, as in the 128K form.
    EXPECT_EQ(libspectrum_snap_pc(z80.get()), 0x9C40);
    EXPECT_EQ(libspectrum_snap_sp(z80.get()), 0x9C3E);
    // The 48K .sna reads back with SP 0x9C40 after libspectrum's pop, while the 128K .sna reads
    // back at 0x9C3E like the .z80 file.
    EXPECT_EQ(libspectrum_snap_sp(sna.get()), c.model48K ? 0x9C40 : 0x9C3E);
    if (!c.model48K) {
      EXPECT_EQ(libspectrum_snap_out_128_memoryport(z80.get()), 0x10);
    }
    const auto registers = [](libspectrum_snap* s) {
      return std::vector<int>{
          libspectrum_snap_a(s),    libspectrum_snap_f(s),   libspectrum_snap_bc(s),
          libspectrum_snap_de(s),   libspectrum_snap_hl(s),  libspectrum_snap_a_(s),
          libspectrum_snap_f_(s),   libspectrum_snap_bc_(s), libspectrum_snap_de_(s),
          libspectrum_snap_hl_(s),  libspectrum_snap_ix(s),  libspectrum_snap_iy(s),
          libspectrum_snap_i(s),    libspectrum_snap_r(s),   libspectrum_snap_iff1(s),
          libspectrum_snap_iff2(s), libspectrum_snap_im(s),  libspectrum_snap_out_ula(s) & 0x07};
    };
    // Every register except PC and SP must match between the two files, and the fixed list pins
    // those values.
    EXPECT_EQ(registers(z80.get()), registers(sna.get()));
    EXPECT_EQ(registers(z80.get()),
              (std::vector<int>{0x00, 0x74, 0x0000, 0x5CB9, 0x10A8, 0x00, 0x44, 0x1720, 0x0000,
                                0x0000, 0x0000, 0x5C3A, 0x3F, 0x00, 1, 1, 1, 7}));

    for (int n = 0; n < 8; ++n) {
      SCOPED_TRACE("bank " + std::to_string(n));
      const libspectrum_byte* ours = libspectrum_snap_pages(z80.get(), n);
      const bool stored = std::find(c.banks.begin(), c.banks.end(), n) != c.banks.end();
      if (!stored) {
        EXPECT_EQ(ours, nullptr);
        continue;
      }
      ASSERT_NE(ours, nullptr);
      const libspectrum_byte* reference = libspectrum_snap_pages(sna.get(), n);
      ASSERT_NE(reference, nullptr);
      // Each stored bank of the .z80 must equal the same bank of the .sna byte for byte, all 16384
      // bytes.
      EXPECT_TRUE(std::equal(ours, ours + 16384, reference));
    }
    const libspectrum_byte* bank2 = libspectrum_snap_pages(z80.get(), 2);
    // 0x9C3E - 0x8000 = 0x1C3E, and the start address 0x9C40 sits there little-endian as 40 9C.
    EXPECT_EQ(bank2[0x1C3E], 0x40) << "start address at SP";
    EXPECT_EQ(bank2[0x1C3F], 0x9C) << "start address at SP";
    EXPECT_EQ(bank2[0x1C40], 0x20) << "the code at ORG";
    EXPECT_EQ(libspectrum_snap_pages(z80.get(), 0)[16383], 0xB0);
    EXPECT_EQ(libspectrum_snap_pages(z80.get(), 5)[0], 0x00) << "page 5 is never stored";
    if (!c.model48K) {
      // Bank 7 holds 7 × 2000 = 14000 ramp bytes. The last one is 112 + 13999 truncated to a byte,
      // and the one after it is zero.
      EXPECT_EQ(libspectrum_snap_pages(z80.get(), 7)[13999],
                static_cast<std::uint8_t>(112 + 13999));
      EXPECT_EQ(libspectrum_snap_pages(z80.get(), 7)[14000], 0x00);
    }
  }
}

}  // namespace
