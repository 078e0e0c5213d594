/*
 * Finds the Directive a word names, whatever its case, by binary search in a table sorted by name.
 * Several names share one Directive: DB, DEFB and BYTE all give Byte, and PHASE and DISP both give
 * Disp. Tool words such as BPLIST, OPT and SETBP give Ignored, which is distinct from None, the
 * result for a word that is not in the table. The static_assert keeps the table sorted, which the
 * look-up needs.
 */
#include <algorithm>
#include <array>
#include <utility>

#include "DialectDirectives.h"
#include "DialectWords.h"

namespace {

// clang-format off
constexpr auto Names = std::to_array<std::pair<std::string_view, Directive>>({
    {"ALIGN", Directive::Align}, {"ASSERT", Directive::Assert},
    {"BINARY", Directive::Incbin}, {"BLOCK", Directive::Space}, {"BPLIST", Directive::Ignored},
    {"BYTE", Directive::Byte}, {"CSPECTMAP", Directive::Ignored},
    {"DB", Directive::Byte}, {"DC", Directive::LastBitSet}, {"DD", Directive::DoubleWord},
    {"DEFB", Directive::Byte}, {"DEFD", Directive::DoubleWord}, {"DEFINE", Directive::Define},
    {"DEFL", Directive::Defl}, {"DEFM", Directive::Message}, {"DEFS", Directive::Space},
    {"DEFW", Directive::Word}, {"DEPHASE", Directive::Ent}, {"DEVICE", Directive::Device},
    {"DISP", Directive::Disp}, {"DISPLAY", Directive::Display}, {"DM", Directive::Message},
    {"DS", Directive::Space}, {"DUP", Directive::Dup}, {"DW", Directive::Word},
    {"DWORD", Directive::DoubleWord}, {"DZ", Directive::ZeroEnded},
    {"EDUP", Directive::Edup}, {"ELSE", Directive::Else}, {"ELSEIF", Directive::Elseif},
    {"EMPTYTAP", Directive::EmptyTap}, {"END", Directive::End}, {"ENDIF", Directive::Endif},
    {"ENDM", Directive::Endm}, {"ENDMACRO", Directive::Endm}, {"ENDMODULE", Directive::EndModule},
    {"ENDP", Directive::Endp}, {"ENDR", Directive::Endr}, {"ENT", Directive::Ent},
    {"EQU", Directive::Equ}, {"EXPORT", Directive::Ignored},
    {"IF", Directive::If}, {"IFDEF", Directive::Ifdef}, {"IFNDEF", Directive::Ifndef},
    {"INCBIN", Directive::Incbin}, {"INCLUDE", Directive::Include},
    {"LABELSLIST", Directive::Ignored}, {"LOCAL", Directive::Local},
    {"MACRO", Directive::Macro}, {"MMU", Directive::Mmu}, {"MODULE", Directive::Module},
    {"OPT", Directive::Ignored}, {"ORG", Directive::Org},
    {"PAGE", Directive::Page}, {"PHASE", Directive::Disp}, {"PROC", Directive::Proc},
    {"REPT", Directive::Rept},
    {"SAVEBIN", Directive::SaveBin}, {"SAVESNA", Directive::SaveSna},
    {"SAVETAP", Directive::SaveTap}, {"SETBP", Directive::Ignored},
    {"SETBREAKPOINT", Directive::Ignored}, {"SLDOPT", Directive::Ignored}, {"SLOT", Directive::Slot},
    {"UNDEFINE", Directive::Undefine}, {"UNPHASE", Directive::Ent},
    {"WORD", Directive::Word},
});
// clang-format on

static_assert(std::is_sorted(Names.begin(), Names.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; }),
              "kept in alphabetical order for the look-up");

}  // namespace

Directive FindDirective(std::string_view word) {
  // SETBREAKPOINT, 13 letters, is the longest name; a longer word can be none, and the check also
  // keeps the copy inside `upper`.
  constexpr std::size_t Longest = 13;
  if (word.empty() || word.size() > Longest) return Directive::None;
  char upper[Longest];
  // The word is upper-cased into a stack buffer, with no allocation, so "org" and "Org" both find
  // ORG.
  for (std::size_t i = 0; i < word.size(); ++i) upper[i] = AsciiUpper(word[i]);
  const std::string_view key(upper, word.size());
  // lower_bound orders the rows by the same comparison the static_assert checks, so a name added
  // out of order breaks the build rather than the look-up.
  const auto it =
      std::lower_bound(Names.begin(), Names.end(), key,
                       [](const auto& row, std::string_view k) { return row.first < k; });
  // lower_bound gives the first row not below the key, so equality must be checked: "DEFX" lands
  // on DEPHASE and gives None.
  return it != Names.end() && it->first == key ? it->second : Directive::None;
}
