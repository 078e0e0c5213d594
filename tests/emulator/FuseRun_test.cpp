// Our snapshots run in Fuse, headless: each program is assembled by MIRTCompiler, written as
// the front ends write it, and started in fuse-sdl with the SDL dummy video driver. A
// breakpoint on the program's final loop ends Fuse with the byte the program left on the
// screen as its exit status.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LineSeams.h"
#include "MIRTCompiler.h"
#include "OutputImages.h"
#include "ScratchDirectory.h"
#include "SourceDecoding.h"

extern char** environ;

namespace {

// Fuse ends in well under a second; when it does not (a missing ROM leaves it waiting on an
// error it cannot show), it ignores SIGTERM, so it is killed.
constexpr auto KillTimeout = std::chrono::seconds(20);
constexpr int FirstScreenByte = 0x4000;

struct FuseResult {
  int status = -1;  // exit status, -1 when killed
  double seconds = 0;
  std::string output;
};

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs Fuse without a shell, with a home of its own so no settings file is read or written.
FuseResult RunFuse(const std::vector<std::string>& args, const ScratchDirectory& dir) {
  std::vector<std::string> argv = {ZXMIRT_FUSE};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> argp;
  for (std::string& arg : argv) argp.push_back(arg.data());
  argp.push_back(nullptr);

  std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                  "HOME=" + dir.Path().string()};
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("SDL_", 0) != 0 && entry.rfind("HOME=", 0) != 0) env.push_back(entry);
  }
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);

  const std::string log = dir.File("fuse.log");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const auto started = std::chrono::steady_clock::now();
  const int spawned = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  FuseResult result;
  if (spawned != 0) {
    result.output = "cannot start " + argv[0];
    return result;
  }
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() - started > KillTimeout) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  result.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  result.output = ReadText(log);
  return result;
}

struct Program {
  MIRTCompiler compiler;
  int stopAddress = 0;
};

// The program's last two bytes of page 2 are its final loop, JR to itself.
void Assemble(const std::string& name, Program& program) {
  const SourceLines source(ReadText("programs/" + name));
  ASSERT_GT(source.LineCount(), 0) << name;
  LinesLog log;
  ASSERT_TRUE(program.compiler.Compile(source, log)) << log.lines.back();
  const Compiler& compiler = program.compiler;
  const int size = compiler.pageSize(MainPage);
  ASSERT_GE(size, 2);
  ASSERT_EQ(compiler.pageByte(MainPage, size - 2), 0x18) << "JR";
  ASSERT_EQ(compiler.pageByte(MainPage, size - 1), 0xFE) << "to itself";
  program.stopAddress = compiler.origin() + size - 2;
}

std::vector<std::string> MachineArgs(bool model48K) {
  const std::string roms = ZXMIRT_ROM_DIR;
  if (model48K) return {"--machine", "48", "--rom-48", roms + "/opense.rom"};
  return {"--machine",         "128", "--rom-128-0", roms + "/opense-stub.rom", "--rom-128-1",
          roms + "/opense.rom"};
}

struct Case {
  const char* program;
  bool model48K;
  const char* file;  // its extension chooses the writer
  int screenByte;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.file; }

class FuseRun : public testing::TestWithParam<Case> {};

TEST_P(FuseRun, TheProgramRunsAndLeavesItsByteOnTheScreen) {
  const Case& c = GetParam();
  Program program;
  ASSERT_NO_FATAL_FAILURE(Assemble(c.program, program));
  const std::string file = c.file;
  const bool z80 = file.substr(file.size() - 4) == ".z80";
  const OutputImage image =
      z80 ? BuildZ80(program.compiler, c.model48K) : BuildSNA(program.compiler, c.model48K);
  ASSERT_EQ(image.error, "");
  EXPECT_TRUE(image.warnings.empty());
  ScratchDirectory dir;
  ASSERT_EQ(WriteFileAtomically(dir.File(file), image.bytes), "");

  std::vector<std::string> args = MachineArgs(c.model48K);
  const std::vector<std::string> rest = {"--no-sound",
                                         "--no-confirm-actions",
                                         "--no-autosave-settings",
                                         "--debugger-command",
                                         "break " + std::to_string(program.stopAddress) +
                                             "\ncommands 1\nexit [" +
                                             std::to_string(FirstScreenByte) + "]\nend",
                                         dir.File(file)};
  args.insert(args.end(), rest.begin(), rest.end());
  const FuseResult run = RunFuse(args, dir);
  std::cout << "[ fuse     ] " << c.file << ": " << run.seconds << " s\n";
  EXPECT_EQ(run.status, c.screenByte) << run.output;
}

// A 128K .sna is left out: Fuse takes every 128K .sna for a Pentagon (see the README).
INSTANTIATE_TEST_SUITE_P(Snapshots, FuseRun,
                         testing::Values(Case{"screen48.asm", true, "screen48.z80", 0x42},
                                         Case{"screen48.asm", true, "screen48.sna", 0x42},
                                         Case{"bank128.asm", false, "bank128.z80", 0xA7}),
                         [](const testing::TestParamInfo<Case>& info) {
                           std::string name = info.param.file;
                           name[name.find('.')] = '_';
                           return name;
                         });

}  // namespace
