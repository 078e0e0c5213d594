#pragma once
// The output images the command line asks for.

#include <ostream>

#include "CliOptions.h"

class Compiler;

// Writes every image the options name from a successful compile; each warning goes to `errors`
// with its file's name. Returns the exit status: 0, or 2 after one line on `errors` naming the
// file and the reason (a refused image is reported before anything is written).
int WriteImageFiles(const CliOptions& options, const Compiler& compiler, std::ostream& errors);
