#pragma once
// What the end-to-end tests of zxmirt-asm share: whole files, a scratch folder, and the
// program run as a child process (ChildProcess.h).

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ChildProcess.h"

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
