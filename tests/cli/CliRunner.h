#pragma once
// Runs the built zxmirt-asm as a user would, through the shell, with files for its streams.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct CliResult {
  int status = -1;  // the exit status, or -1 when the program did not exit normally
  std::string out;
  std::string err;
};

inline std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A scratch folder of this test process under the build tree, removed when the process ends:
// every test runs as a process of its own, and the folders would pile up run after run.
inline std::filesystem::path ScratchDir() {
  struct Folder {
    std::filesystem::path path;
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder folder{std::filesystem::path(ZXMIRT_BINARY_DIR) / "tests" / "cli" /
                             ("scratch-" + std::to_string(::getpid()))};
  std::filesystem::create_directories(folder.path);
  return folder.path;
}

// Runs zxmirt-asm with `args` in `workDir`, standard input read from `stdinFile`.
inline CliResult RunAsm(const std::vector<std::string>& args, const std::filesystem::path& workDir,
                        const std::filesystem::path& stdinFile) {
  const auto scratch = ScratchDir();
  const auto outFile = scratch / "stdout";
  const auto errFile = scratch / "stderr";
  std::string command = "cd " + ShellQuoted(workDir.string()) + " && " + ShellQuoted(ZXMIRT_ASM);
  for (const auto& arg : args) command += " " + ShellQuoted(arg);
  command += " <" + ShellQuoted(stdinFile.string()) + " >" + ShellQuoted(outFile.string()) + " 2>" +
             ShellQuoted(errFile.string());
  const int raw = std::system(command.c_str());
  CliResult result;
  if (raw != -1 && WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
  result.out = ReadFileBytes(outFile);
  result.err = ReadFileBytes(errFile);
  return result;
}
