#include <array>
#include <utility>

#include "DialectDirectives.h"
#include "DialectWords.h"

namespace {

// clang-format off
constexpr auto Names = std::to_array<std::pair<std::string_view, Directive>>({
    {"ALIGN", Directive::Align}, {"ASSERT", Directive::Assert},
    {"BINARY", Directive::Incbin}, {"BLOCK", Directive::Space}, {"BYTE", Directive::Byte},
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
    {"EQU", Directive::Equ},
    {"IF", Directive::If}, {"IFDEF", Directive::Ifdef}, {"IFNDEF", Directive::Ifndef},
    {"INCBIN", Directive::Incbin}, {"INCLUDE", Directive::Include},
    {"LOCAL", Directive::Local},
    {"MACRO", Directive::Macro}, {"MMU", Directive::Mmu}, {"MODULE", Directive::Module},
    {"OPT", Directive::Ignored}, {"ORG", Directive::Org},
    {"PAGE", Directive::Page}, {"PHASE", Directive::Disp}, {"PROC", Directive::Proc},
    {"REPT", Directive::Rept},
    {"SAVEBIN", Directive::SaveBin}, {"SAVESNA", Directive::SaveSna},
    {"SAVETAP", Directive::SaveTap}, {"SLOT", Directive::Slot},
    {"UNDEFINE", Directive::Undefine}, {"UNPHASE", Directive::Ent},
    {"WORD", Directive::Word},
});
// clang-format on

}  // namespace

Directive FindDirective(std::string_view word) {
  if (word.size() > 9) return Directive::None;
  for (const auto& [name, directive] : Names) {
    if (SameWord(word, name)) return directive;
  }
  return Directive::None;
}
