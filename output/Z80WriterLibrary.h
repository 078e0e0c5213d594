#pragma once
// libspectrum, the file library of the Fuse emulator, loaded the first time a .z80 is
// written rather than linked: zxmirt-asm then starts without loading it and what it pulls in
// (glib, gcrypt, FLAC and more), which would cost a short run more than its whole compile.

#include <libspectrum.h>

#include <string>

// The functions the .z80 writer calls; each member has the type of the function it names.
// clang-format off
#define ZXMIRT_LIBSPECTRUM_FUNCTIONS(X)                                                   \
  X(init) X(malloc_n) X(free) X(snap_alloc) X(snap_free) X(snap_write)                    \
  X(snap_set_machine) X(snap_set_pc) X(snap_set_sp) X(snap_set_out_ula)                   \
  X(snap_set_out_128_memoryport) X(snap_set_pages)                                        \
  X(snap_set_a) X(snap_set_f) X(snap_set_bc) X(snap_set_de) X(snap_set_hl)                \
  X(snap_set_a_) X(snap_set_f_) X(snap_set_bc_) X(snap_set_de_) X(snap_set_hl_)           \
  X(snap_set_ix) X(snap_set_iy) X(snap_set_i) X(snap_set_r)                               \
  X(snap_set_iff1) X(snap_set_iff2) X(snap_set_im)
// clang-format on

struct Z80WriterLibrary {
#define ZXMIRT_LIBSPECTRUM_MEMBER(name) decltype(&::libspectrum_##name) name = nullptr;
  ZXMIRT_LIBSPECTRUM_FUNCTIONS(ZXMIRT_LIBSPECTRUM_MEMBER)
#undef ZXMIRT_LIBSPECTRUM_MEMBER
};

// The library, loaded and initialised once; null after a failure, with the loader's reason in
// `error`. Its messages are kept for TakeZ80WriterLibraryMessage() instead of going to stderr.
const Z80WriterLibrary* LoadZ80WriterLibrary(std::string& error);

// What libspectrum last reported through its error function since the last call; empty if
// nothing.
std::string TakeZ80WriterLibraryMessage();
