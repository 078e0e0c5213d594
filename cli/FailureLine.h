#pragma once
// The line that editors and make read a failed compile from, as GCC writes its errors:
// "SOURCE:LINE: error: MESSAGE" (Vim's errorformat %f:%l: error: %m, Emacs' compilation-mode).

#include <string>
#include <string_view>

class Compiler;
struct Finding;

// `source` as given on the command line, "-" for standard input. UTF-8, with its line end.
std::string FailureLine(std::string_view source, const Compiler& compiler);

// A finding of the compile in the same form: "SOURCE:LINE: warning: TEXT" for a warning,
// "SOURCE:LINE: note: TEXT" for a hint.
std::string FindingLine(std::string_view source, const Finding& finding);
