#pragma once
// Reading a source file and turning it into the editor's lines of Windows-1251 text.

#include <string>
#include <string_view>
#include <vector>

#include "CliOptions.h"

// Reads the whole file, or standard input for "-". Empty on success, otherwise the reason.
std::string ReadSourceBytes(const std::string& path, std::string& bytes);

// The source as Windows-1251 text.
std::string DecodeSource(std::string_view bytes, SourceEncoding encoding);

// CR LF, a lone CR and a lone LF each end a line, as in the workbench editor; an empty
// last line after the final line end is not a line.
std::vector<std::string> SplitSourceLines(std::string_view text);
