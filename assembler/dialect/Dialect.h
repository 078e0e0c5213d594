#pragma once
// The languages the assembler reads. Classic is the workbench's own; pasmo and sjasmplus are
// the peers whose sources the second front end assembles as they do.

#include <optional>
#include <string_view>

enum class Dialect { Classic, Pasmo, Sjasmplus };

// "classic", "pasmo" or "sjasmplus"; nothing for any other text.
std::optional<Dialect> DialectByName(std::string_view name);
std::string_view DialectName(Dialect dialect);
