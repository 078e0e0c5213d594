#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "AsmCommand.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  int status = RunAsmCommand(args, std::cout, std::cerr);
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "zxmirt-asm: cannot write standard output: " << std::strerror(errno) << '\n';
    status = 2;
  }
  return status;
}
