#pragma once
// A hint for the few large blocks a big source needs (its text, the listing, the label index).

#include <cstddef>

// Touching hundreds of megabytes page by page costs more than assembling them: asks the system
// to back the whole 2 MB blocks inside the range with 2 MB pages, 512 times fewer page faults.
// Call it before the memory is first written; it changes nothing else, and nothing where the
// system has no such pages.
void AdviseLargePages(const void* data, std::size_t bytes);
