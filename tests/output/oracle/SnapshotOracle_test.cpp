// libspectrum, the file library of the Fuse emulator, reads back the snapshots we write.

#include <gtest/gtest.h>
#include <libspectrum.h>

#include <memory>

#include "OutputImages.h"
#include "PagesCompiler.h"
#include "ScratchDirectory.h"

namespace {

struct SnapDeleter {
  void operator()(libspectrum_snap* snap) const { libspectrum_snap_free(snap); }
};
using Snap = std::unique_ptr<libspectrum_snap, SnapDeleter>;

// Writes the image the way the front ends do, then lets libspectrum identify and parse the file.
Snap ReadBack(const OutputImage& image, const ScratchDirectory& dir) {
  const std::string path = dir.File("image.sna");
  EXPECT_EQ(WriteFileAtomically(path, image.bytes), "");
  const std::vector<std::uint8_t> file = ReadBytes(path);
  EXPECT_EQ(libspectrum_init(), LIBSPECTRUM_ERROR_NONE);
  libspectrum_id_t type = LIBSPECTRUM_ID_UNKNOWN;
  EXPECT_EQ(libspectrum_identify_file(&type, path.c_str(), file.data(), file.size()),
            LIBSPECTRUM_ERROR_NONE);
  EXPECT_EQ(type, LIBSPECTRUM_ID_SNAPSHOT_SNA);
  Snap snap(libspectrum_snap_alloc());
  EXPECT_EQ(libspectrum_snap_read(snap.get(), file.data(), file.size(), type, path.c_str()),
            LIBSPECTRUM_ERROR_NONE);
  return snap;
}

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
  Snap snap = ReadBack(BuildSNA(compiler, true), dir);
  ASSERT_TRUE(snap);
  EXPECT_EQ(libspectrum_snap_machine(snap.get()), LIBSPECTRUM_MACHINE_48);
  // libspectrum resumes a 48K snapshot as the machine does: PC popped from SP.
  EXPECT_EQ(libspectrum_snap_pc(snap.get()), 0x9C40);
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
  EXPECT_EQ(page5[0x5CB2 - 0x4000] | (page5[0x5CB3 - 0x4000] << 8), 0x9C3F) << "RAMTOP";
}

TEST(SnapshotOracle, LibspectrumReadsThe128KFormWithPcPagingAndEveryBank) {
  ScratchDirectory dir;
  PagesCompiler compiler;
  compiler.Origin(0x8000).Page(2, {0xC9}).Fill(0, 100, 0xB0);
  for (const int n : {1, 3, 4, 6, 7}) {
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
      const std::uint8_t expected = i < n * 1000 ? compiler.pageByte(n, i) : 0x00;
      ASSERT_EQ(bank[i], expected) << "offset " << i;
    }
  }
  EXPECT_EQ(page5[0], 0x00) << "page 5 is never stored";
}

}  // namespace
