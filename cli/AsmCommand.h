#pragma once
// zxmirt-asm as a function of its arguments and streams, so main stays a one-liner.

#include <ostream>
#include <string>
#include <vector>

// `args` without the program name. Returns the exit status.
int RunAsmCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& errors);
