#include <cerrno>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "AsmCommand.h"
#include "CliTexts.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  int status = 2;
  try {
    status = RunAsmCommand(args, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    // A source larger than the memory there is must end with a message, not an abort.
    std::cout.flush();
    std::cerr << ErrorLine(CliText::OutOfMemory);
    return 2;
  }
  std::cout.flush();
  if (!std::cout) {
    std::cerr << ErrorLine(CliText::CannotWriteOutput, {std::strerror(errno)});
    status = 2;
  }
  return status;
}
