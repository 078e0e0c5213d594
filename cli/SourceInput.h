#pragma once
// Reading a source file whole; SourceDecoding.h turns the bytes into the assembler's lines.

#include <string>

// Reads the whole file, or standard input for "-". Empty on success, otherwise the reason.
std::string ReadSourceBytes(const std::string& path, std::string& bytes);
