#pragma once
// The writers build their images in memory from origin, pageSize and pageByte only.
// Texts here (warnings, errors) are UTF-8, ready for a message box or standard error.

#include <cstdint>
#include <string>
#include <vector>

class Compiler;

struct OutputImage {
  std::vector<std::uint8_t> bytes;
  // Shown one by one, in this order, before the file is written.
  std::vector<std::string> warnings;
  // Not empty: the image is refused and nothing may be written.
  std::string error;
};

OutputImage BuildCode(const Compiler& compiler);
OutputImage BuildTAP(const Compiler& compiler);
OutputImage BuildSNA(const Compiler& compiler, bool model48K);
// The same snapshot as BuildSNA in the .z80 format (version 3), which names its machine, so an
// emulator opens a 128K one as a 128K Spectrum. Refused when libspectrum cannot be loaded.
OutputImage BuildZ80(const Compiler& compiler, bool model48K);

// Writes through a temporary file beside `path` and a rename, so a failed write never
// leaves a truncated file. Returns empty on success, otherwise the system's reason.
std::string WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);
