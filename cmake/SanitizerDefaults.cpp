// Linked into every program of a sanitizer build. A report must fail the run however the
// program is started (CTest, a test that runs zxmirt-asm and expects exit status 1 for bad
// input, a developer's shell), so every report aborts instead of exiting with a status that
// could pass for an ordinary failure. ASAN_OPTIONS and UBSAN_OPTIONS still override these.

extern "C" {

const char* __asan_default_options() {
  return "halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:"
         "check_initialization_order=1:strict_init_order=1";
}

const char* __ubsan_default_options() {
  return "halt_on_error=1:abort_on_error=1:print_stacktrace=1";
}

const char* __lsan_default_options() { return "abort_on_error=1"; }
}
