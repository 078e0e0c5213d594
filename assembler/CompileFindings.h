#pragma once
// What the last compile did that its author likely did not mean, and why a failed line failed
// when its log gives no reason: read from the compile's own records after it ends. Findings
// never enter the log and change nothing the compile produced.

#include <cstdint>
#include <string>
#include <vector>

#include "SourceSeams.h"

class MIRTCompiler;

enum class FindingKind {
  Warning,  // the compile did something other than the source seems to ask
  Hint,     // why the failed line failed
};

struct Finding {
  std::int32_t line = 0;  // from 1
  FindingKind kind = FindingKind::Warning;
  std::string text;  // Windows-1251
};

// The findings of `compiler`'s last compile of `source`, by line, in source order.
std::vector<Finding> FindCompileFindings(const MIRTCompiler& compiler, const SourceText& source);
