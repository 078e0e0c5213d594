/*
 * Checks WriteFileAtomically, which puts a byte vector at a path and returns an empty string on
 * success or the system's reason text on failure. Each test works in its own ScratchDirectory,
 * reads results back with ReadBytes, and lists the directory with Entries, so a temporary file
 * left beside the target shows up as an extra name. Together the tests require whole replacement,
 * kept permissions, an untouched old file after a failed write, writes through symbolic links, and
 * writes into a pipe instead of over it.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>
#include <fstream>
#include <thread>

#include "OutputImages.h"
#include "ScratchDirectory.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Size and fill value make a distinctive payload, so a mix of old and new bytes never compares
// equal.
std::vector<std::uint8_t> Bytes(std::size_t size, std::uint8_t value) {
  return std::vector<std::uint8_t>(size, value);
}

TEST(AtomicFile, CreatesAndReplacesTheWholeFileLeavingNothingElse) {
  ScratchDirectory dir;
  const std::string target = dir.File("out.sna");

  EXPECT_EQ(WriteFileAtomically(target, Bytes(5000, 0xAA)), "");
  EXPECT_EQ(ReadBytes(target), Bytes(5000, 0xAA));

  // A shorter image must not keep the tail of the longer one it replaces.
  EXPECT_EQ(WriteFileAtomically(target, {0x3E, 0x01, 0xC9}), "");
  EXPECT_EQ(ReadBytes(target), (std::vector<std::uint8_t>{0x3E, 0x01, 0xC9}));

  // An empty image still leaves a file, of length zero, rather than no file at all.
  EXPECT_EQ(WriteFileAtomically(target, {}), "");
  EXPECT_TRUE(std::filesystem::exists(target));
  EXPECT_THAT(ReadBytes(target), IsEmpty());
  EXPECT_THAT(dir.Entries(), ElementsAre("out.sna"));
}

TEST(AtomicFile, KeepsThePermissionsOfTheFileItReplaces) {
  ScratchDirectory dir;
  const std::string target = dir.File("keep.bin");
  ASSERT_EQ(WriteFileAtomically(target, {1}), "");
  const auto mode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
  std::filesystem::permissions(target, mode);
  ASSERT_EQ(WriteFileAtomically(target, {2}), "");
  // Masking with perms::all compares only the permission bits; the mode 0600 was set between the
  // two writes.
  EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all, mode);
}

TEST(AtomicFile, ReportsTheSystemReasonWhenTheFileCannotBeCreated) {
  ScratchDirectory dir;
  const std::string missingFolder = dir.File("no-such-folder/out.tap");
  // The reason is exactly the strerror text, so a missing parent folder yields the ENOENT message.
  EXPECT_EQ(WriteFileAtomically(missingFolder, {1, 2, 3}), std::strerror(ENOENT));

  // A directory in the way: the rename fails, and neither it nor a temporary file is left changed.
  const std::string folder = dir.File("taken");
  std::filesystem::create_directory(folder);
  std::ofstream(folder + "/inside") << "x";
  const std::string reason = WriteFileAtomically(folder, {1, 2, 3});
  EXPECT_FALSE(reason.empty());
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(std::filesystem::exists(folder + "/inside"));
  EXPECT_THAT(dir.Entries(), ElementsAre("taken"));
}

// A write that fails halfway (here: the process's file-size limit) must leave the
// good file that was there untouched, and no temporary file behind.
TEST(AtomicFile, AFailedWriteLeavesTheOldFileWhole) {
  ScratchDirectory dir;
  const std::string target = dir.File("good.sna");
  ASSERT_EQ(WriteFileAtomically(target, Bytes(100, 0x55)), "");

  // With the file-size limit at 4096 bytes and SIGXFSZ ignored, writing 131103 bytes fails with
  // EFBIG instead of killing the test process; the old 100-byte file lies well below the limit.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limited = saved;
  limited.rlim_cur = 4096;
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const std::string reason = WriteFileAtomically(target, Bytes(131103, 0x77));
  // Limit and handler are restored before any check, so the expectations below run under the
  // normal settings.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(reason, std::strerror(EFBIG));
  EXPECT_EQ(ReadBytes(target), Bytes(100, 0x55));
  EXPECT_THAT(dir.Entries(), ElementsAre("good.sna"));
}

TEST(AtomicFile, WritesThroughALinkAndKeepsIt) {
  ScratchDirectory dir;
  const std::string real = dir.File("real.tap");
  const std::string link = dir.File("link.tap");
  ASSERT_EQ(WriteFileAtomically(real, Bytes(10, 0x11)), "");
  // The link target is relative, so it resolves inside the scratch directory.
  std::filesystem::create_symlink("real.tap", link);
  EXPECT_EQ(WriteFileAtomically(link, Bytes(3, 0x22)), "");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), Bytes(3, 0x22));

  const std::string dangling = dir.File("dangling.bin");
  std::filesystem::create_symlink("made-by-save.bin", dangling);
  // A link to a file that does not exist yet: the save creates the named file and the link stays a
  // link.
  EXPECT_EQ(WriteFileAtomically(dangling, Bytes(2, 0x33)), "");
  EXPECT_TRUE(std::filesystem::is_symlink(dangling));
  EXPECT_EQ(ReadBytes(dir.File("made-by-save.bin")), Bytes(2, 0x33));
}

// A pipe (like a device) cannot be renamed over; the bytes must go into it instead.
TEST(AtomicFile, WritesIntoAPipeInsteadOfReplacingIt) {
  ScratchDirectory dir;
  const std::string pipe = dir.File("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Opened before the writer so that a writer which replaced the pipe cannot leave us blocked.
  const int readEnd = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(readEnd, 0);
  std::string reason = "not run";
  std::thread writer([&] { reason = WriteFileAtomically(pipe, Bytes(70000, 0x44)); });
  std::vector<std::uint8_t> received;
  std::array<std::uint8_t, 4096> chunk{};
  // The loop ends when poll times out after 10 s or read returns 0 at end of file; a negative
  // read, with no data yet, is skipped.
  pollfd wait{readEnd, POLLIN, 0};
  while (poll(&wait, 1, 10000) > 0) {
    const ssize_t n = read(readEnd, chunk.data(), chunk.size());
    if (n == 0) break;
    if (n > 0) received.insert(received.end(), chunk.begin(), chunk.begin() + n);
  }
  writer.join();
  close(readEnd);
  EXPECT_EQ(reason, "");
  EXPECT_EQ(received, Bytes(70000, 0x44));
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  EXPECT_THAT(dir.Entries(), ElementsAre("pipe"));
}

}  // namespace
