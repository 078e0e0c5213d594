// zxmirt-asm asked for a .bin, .tap, .sna, .z80, listing or symbol file where it cannot go: a
// folder that is not writable (for root too), a full disk, a path that is a directory or lies below
// a file, a device that takes no byte. Each time the program ends with status 2 and one line naming
// the file and the system's reason, the file that was there keeps every byte, and nothing is left
// beside it.
#include <gtest/gtest.h>

#include <optional>

#include "../WriteFaults.h"
#include "CliRunner.h"

namespace {

namespace fs = std::filesystem;
using namespace write_faults;

const std::string Previous = "the file saved before, which must survive";

struct ImageOption {
  std::vector<std::string> options;  // without the path
  const char* name;
};

const ImageOption Images[] = {{{"--bin"}, "out.bin"},
                              {{"--tap"}, "out.tap"},
                              {{"--model", "48", "--sna"}, "out48.sna"},
                              {{"--sna"}, "out128.sna"},
                              {{"--model", "48", "--z80"}, "out48.z80"},
                              {{"--z80"}, "out128.z80"},
                              {{"--lst"}, "out.lst"},
                              {{"--sym"}, "out.sym"}};

// A scratch folder for one test: the source and the child's streams in `work`, the image's
// folder in `target`.
class Scratch {
 public:
  Scratch() {
    root_ = ScratchDir() / ("write-faults-" + std::to_string(counter_++));
    fs::remove_all(root_);
    fs::create_directories(Work());
    fs::create_directories(Target());
    // A label, so the symbol file is not empty: an empty file fits even a full disk.
    WriteAll(Work() / "prog.asm", " ORG 32768\r\nSTART LD A,2\r\n OUT (254),A\r\n RET\r\n");
  }
  ~Scratch() {
    std::error_code ignored;
    fs::permissions(Target(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root_, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  fs::path Work() const { return root_ / "work"; }
  fs::path Target() const { return root_ / "target"; }

 private:
  static inline int counter_ = 0;
  fs::path root_;
};

ChildResult Assemble(const Scratch& scratch, const ImageOption& image, const fs::path& path,
                     const std::function<void()>& prepare = {}) {
  std::vector<std::string> args = image.options;
  args.push_back(path.string());
  args.push_back("prog.asm");
  return RunAsmChild(args, scratch.Work(), prepare);
}

void ExpectWriteError(const ChildResult& result, const fs::path& path, int error) {
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err,
            "zxmirt-asm: cannot write '" + path.string() + "': " + Reason(error) + "\n");
  // The compile itself succeeded and said so.
  EXPECT_NE(result.out.find("Код создан"), std::string::npos) << result.out;
}

TEST(CliWriteFaults, AFolderThatIsNotWritableKeepsTheOldFile) {
  for (const ImageOption& image : Images) {
    SCOPED_TRACE(image.name);
    Scratch scratch;
    const fs::path target = scratch.Target() / image.name;
    WriteAll(target, Previous);
    ReadOnlyFolder readOnly(scratch.Target());
    ASSERT_TRUE(readOnly.Holds());

    const ChildResult result =
        Assemble(scratch, image, target, [] { DropPermissionOverrideForPrograms(); });
    ExpectWriteError(result, target, EACCES);
    EXPECT_EQ(ReadAll(target), Previous);
    EXPECT_EQ(Entries(scratch.Target()), std::set<std::string>{image.name});
  }
}

TEST(CliWriteFaults, AFullDiskKeepsTheOldFileAndLeavesNoTemporaryFile) {
  for (const ImageOption& image : Images) {
    SCOPED_TRACE(image.name);
    Scratch scratch;
    const fs::path target = scratch.Target() / image.name;
    // The child inherits the mount (or the file-size limit) of this process.
    std::optional<FullFilesystem> full;
    full.emplace(scratch.Target(), image.name, Previous);
    ASSERT_TRUE(full->Holds()) << full->MountError();
    const std::set<std::string> before = Entries(scratch.Target());

    const ChildResult result = Assemble(scratch, image, target);
    ExpectWriteError(result, target, full->ExpectedError());
    EXPECT_EQ(ReadAll(target), Previous);
    EXPECT_EQ(Entries(scratch.Target()), before);
    full.reset();
  }
}

TEST(CliWriteFaults, APathThatIsADirectoryOrBelowAFileIsRefused) {
  for (const ImageOption& image : Images) {
    SCOPED_TRACE(image.name);
    Scratch scratch;
    const fs::path folder = scratch.Target() / image.name;
    fs::create_directory(folder);
    WriteAll(folder / "inside.txt", Previous);
    ExpectWriteError(Assemble(scratch, image, folder), folder, EISDIR);
    EXPECT_EQ(ReadAll(folder / "inside.txt"), Previous);
    EXPECT_EQ(Entries(folder), std::set<std::string>{"inside.txt"});

    const fs::path file = scratch.Target() / "notes.txt";
    WriteAll(file, Previous);
    ExpectWriteError(Assemble(scratch, image, file / image.name), file / image.name, ENOTDIR);
    EXPECT_EQ(ReadAll(file), Previous);
    EXPECT_EQ(Entries(scratch.Target()), (std::set<std::string>{image.name, "notes.txt"}));
  }
}

TEST(CliWriteFaults, ADeviceThatTakesNoByteReportsTheFullDisk) {
  for (const ImageOption& image : Images) {
    SCOPED_TRACE(image.name);
    Scratch scratch;
    const fs::path device = AlwaysFullDevice(scratch.Target());
    ExpectWriteError(Assemble(scratch, image, device), device, ENOSPC);
    EXPECT_TRUE(fs::is_character_file(device));
  }
}

}  // namespace
