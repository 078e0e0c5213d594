// Every image the writers make (.bin, .tap, both .sna forms), written where it cannot go: a
// folder that is not writable, a full disk, a path that is a directory or lies below a file,
// a device that takes no byte. Each time the caller gets the system's reason, the file that
// was there keeps every byte, and no temporary file is left beside it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>

#include "../WriteFaults.h"
#include "LineSeams.h"
#include "MIRTCompiler.h"
#include "OutputImages.h"
#include "ScratchDirectory.h"
#include "SourceDecoding.h"

namespace {

namespace fs = std::filesystem;
using namespace write_faults;
using ::testing::UnorderedElementsAre;

struct Image {
  const char* name;
  std::vector<std::uint8_t> bytes;
};

// Code in page 2 and in bank 1, so every form has something of its own to write.
std::vector<Image> Images() {
  static const std::vector<Image> images = [] {
    MIRTCompiler compiler;
    const SourceLines source(" ORG 32768\n LD A,2\n OUT (254),A\n RET\n PAGE 1\n DEFB 7\n");
    LinesLog log;
    EXPECT_TRUE(compiler.Compile(source, log));
    std::vector<Image> built = {{"out.bin", BuildCode(compiler).bytes},
                                {"out.tap", BuildTAP(compiler).bytes},
                                {"out48.sna", BuildSNA(compiler, true).bytes},
                                {"out128.sna", BuildSNA(compiler, false).bytes}};
    for (const Image& image : built) EXPECT_FALSE(image.bytes.empty()) << image.name;
    return built;
  }();
  return images;
}

std::string Write(const fs::path& path, const Image& image) {
  return WriteFileAtomically(path.string(), image.bytes);
}

const std::string Previous = "the file saved before, which must survive";

TEST(WriteFaults, AFolderThatIsNotWritableKeepsTheOldFile) {
  for (const Image& image : Images()) {
    SCOPED_TRACE(image.name);
    ScratchDirectory dir;
    WriteAll(dir.File(image.name), Previous);
    ReadOnlyFolder readOnly(dir.Path());
    ASSERT_TRUE(readOnly.Holds());

    EXPECT_EQ(Write(dir.File(image.name), image), Reason(EACCES));
    EXPECT_EQ(ReadAll(dir.File(image.name)), Previous);
    EXPECT_THAT(Entries(dir.Path()), UnorderedElementsAre(image.name));
  }
}

TEST(WriteFaults, AFullDiskKeepsTheOldFileAndLeavesNoTemporaryFile) {
  for (const Image& image : Images()) {
    SCOPED_TRACE(image.name);
    ScratchDirectory dir;
    const fs::path folder = dir.Path() / "disk";
    fs::create_directory(folder);
    FullFilesystem full(folder, image.name, Previous);
    ASSERT_TRUE(full.Holds()) << full.MountError();
    if (!full.Mounted()) std::cout << "no tmpfs (" << full.MountError() << "): file-size limit\n";

    EXPECT_EQ(Write(folder / image.name, image), Reason(full.ExpectedError()));
    EXPECT_EQ(ReadAll(folder / image.name), Previous);
    if (full.Mounted()) {
      EXPECT_THAT(Entries(folder), UnorderedElementsAre(image.name, "filler"));
    } else {
      EXPECT_THAT(Entries(folder), UnorderedElementsAre(image.name));
    }
  }
}

TEST(WriteFaults, APathThatIsADirectoryIsLeftAsItWas) {
  for (const Image& image : Images()) {
    SCOPED_TRACE(image.name);
    ScratchDirectory dir;
    const fs::path folder = dir.Path() / image.name;
    fs::create_directory(folder);
    WriteAll(folder / "inside.txt", Previous);

    EXPECT_EQ(Write(folder, image), Reason(EISDIR));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(ReadAll(folder / "inside.txt"), Previous);
    EXPECT_THAT(Entries(dir.Path()), UnorderedElementsAre(image.name));
    EXPECT_THAT(Entries(folder), UnorderedElementsAre("inside.txt"));
  }
}

TEST(WriteFaults, APathBelowARegularFileIsRefused) {
  for (const Image& image : Images()) {
    SCOPED_TRACE(image.name);
    ScratchDirectory dir;
    WriteAll(dir.File("notes.txt"), Previous);

    EXPECT_EQ(Write(dir.Path() / "notes.txt" / image.name, image), Reason(ENOTDIR));
    EXPECT_EQ(ReadAll(dir.File("notes.txt")), Previous);
    EXPECT_THAT(Entries(dir.Path()), UnorderedElementsAre("notes.txt"));
  }
}

TEST(WriteFaults, ADeviceThatTakesNoByteReportsTheFullDisk) {
  for (const Image& image : Images()) {
    SCOPED_TRACE(image.name);
    ScratchDirectory dir;
    const fs::path device = AlwaysFullDevice(dir.Path());

    EXPECT_EQ(Write(device, image), Reason(ENOSPC));
    // Written in place: the device is still a device, and nothing was put beside it.
    EXPECT_TRUE(fs::is_character_file(device));
    if (device.parent_path() == dir.Path()) {
      EXPECT_THAT(Entries(dir.Path()), UnorderedElementsAre("full"));
    }
  }
}

}  // namespace
