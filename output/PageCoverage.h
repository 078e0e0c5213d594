#pragma once
// Which memory pages each image carries: the rest of a compile's pages are left out of it.

enum class ImageKind {
  Code,          // .bin
  Tape,          // .tap
  Snapshot48K,   // .sna and .z80
  Snapshot128K,  // .sna and .z80
};

// Whether an image of `kind` holds the bytes of page `page` (0..7).
bool ImageCarriesPage(ImageKind kind, int page);
