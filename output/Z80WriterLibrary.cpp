/*
 * Loads libspectrum with dlopen, resolves each listed function by its "libspectrum_" name, points
 * the library's error function at KeepMessage and calls init. Load runs once through a static, so
 * a failure is kept and every later call gets null with the same reason.
 */
#include "Z80WriterLibrary.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <utility>

namespace {

// The soname of libspectrum 1.x, the interface the .z80 writer is built against.
constexpr const char* LibraryName = "libspectrum.so.8";

std::string& LastMessage() {
  static std::string message;
  return message;
}

// Longer messages are cut to 511 characters, and the error code passes through unchanged.
libspectrum_error KeepMessage(libspectrum_error error, const char* format, va_list ap) {
  char text[512];
  std::vsnprintf(text, sizeof text, format, ap);
  LastMessage() = text;
  return error;
}

std::string LoaderReason() {
  const char* reason = dlerror();
  return reason != nullptr ? reason : "dlopen";
}

struct Loaded {
  Z80WriterLibrary library;
  std::string error;
  bool ok = false;
};

Loaded Load() {
  Loaded loaded;
  // With RTLD_NOW, unresolved symbols fail here and not later during a write.
  void* handle = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    loaded.error = LoaderReason();
    return loaded;
  }
  Z80WriterLibrary& lib = loaded.library;
#define ZXMIRT_LIBSPECTRUM_LOOKUP(name)                                                 \
  lib.name = reinterpret_cast<decltype(lib.name)>(dlsym(handle, "libspectrum_" #name)); \
  if (lib.name == nullptr) {                                                            \
    loaded.error = LoaderReason();                                                      \
    return loaded;                                                                      \
  }
  ZXMIRT_LIBSPECTRUM_FUNCTIONS(ZXMIRT_LIBSPECTRUM_LOOKUP)
#undef ZXMIRT_LIBSPECTRUM_LOOKUP
  auto* errorFunction =
      static_cast<libspectrum_error_function_t*>(dlsym(handle, "libspectrum_error_function"));
  if (errorFunction == nullptr) {
    loaded.error = LoaderReason();
    return loaded;
  }
  *errorFunction = KeepMessage;
  // Init runs after the hook so that its messages are kept too.
  if (lib.init() != LIBSPECTRUM_ERROR_NONE) {
    loaded.error = "libspectrum_init: " + LastMessage();
    return loaded;
  }
  loaded.ok = true;
  return loaded;
}

}  // namespace

const Z80WriterLibrary* LoadZ80WriterLibrary(std::string& error) {
  static const Loaded loaded = Load();
  error = loaded.error;
  return loaded.ok ? &loaded.library : nullptr;
}

std::string TakeZ80WriterLibraryMessage() { return std::exchange(LastMessage(), {}); }
