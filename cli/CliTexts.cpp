/*
 * Keeps every command-line text in one table indexed by CliText and fills its "{}" marks when a
 * message is wanted. CliMessage reaches a row by the enumerator's number, not by a search, so the
 * rows must stand in the enum's order, and the static_assert below holds the build to that.
 * ErrorLine is the form for a line on standard error. Texts that already end in a line end, such
 * as FailedLine and WarningLine, go through CliMessage directly. All texts are UTF-8, the Russian
 * dialect hints included.
 */
#include "CliTexts.h"

#include "TextTables.h"

namespace {

// "{}" marks an inserted text.
constexpr TextRow<CliText> Texts[] = {
    {CliText::Usage,
     "Usage: zxmirt-asm [options] SOURCE\n"
     "Assembles a ZX-Mirt Z80 source into the eight memory pages and prints the\n"
     "message log, as the workbench shows it after Compile.\n"
     "\n"
     "  SOURCE               a source text file, or - for standard input\n"
     "  --encoding ENCODING  auto (default), utf8 or cp1251; auto reads a UTF-8\n"
     "                       byte-order mark or valid UTF-8 with non-ASCII bytes as\n"
     "                       UTF-8, anything else as Windows-1251\n"
     "  --pages              after the log, print PAGE <n> <hex> for every page with code\n"
     "  --bin FILE           write page 2 as raw code\n"
     "  --tap FILE           write a tape image with a BASIC loader\n"
     "  --sna FILE           write a snapshot\n"
     "  --z80 FILE           write the same snapshot as a .z80 file (version 3), which\n"
     "                       emulators open as the model it was written for\n"
     "  --model 48|128       the model of --sna and --z80 (default 128)\n"
     "  --lst FILE           write the listing: each source line with its page,\n"
     "                       address and bytes\n"
     "  --sym FILE           write the labels and their values as NAME: EQU 0xHHHHHHHH\n"
     "  --dialect NAME       classic (default), pasmo or sjasmplus: the language of\n"
     "                       the source; pasmo and sjasmplus sources assemble as\n"
     "                       those assemblers build them\n"
     "  -I DIR               pasmo, sjasmplus: a folder INCLUDE and INCBIN search after\n"
     "                       the including file's own (repeatable)\n"
     "  -D NAME[=VALUE]      pasmo, sjasmplus: define NAME (1 without a value)\n"
     "  --alocal             pasmo: _name is local to the last label without _\n"
     "  --nofakes            sjasmplus: refuse the fake instructions (LD HL,BC...)\n"
     "  --dirbol             sjasmplus: a directive in the first column is a directive,\n"
     "                       not a label\n"
     "  --no-warnings        print no SOURCE:LINE: warning: or note: lines about what\n"
     "                       the source likely did not mean, nor the pages an image\n"
     "                       leaves out\n"
     "  --help               print this help\n"
     "  --version            print the version\n"
     "\n"
     "A failed compile also prints SOURCE:LINE: error: MESSAGE on standard error.\n"
     "Exit status: 0 the compile succeeded, 1 it failed (the log says why),\n"
     "2 a usage error or a file that cannot be read or written.\n"},
    {CliText::Version, "zxmirt-asm {}\n"},
    {CliText::UsageError, "{}\nTry 'zxmirt-asm --help'."},
    {CliText::OptionNeedsValue, "option {} needs a value"},
    {CliText::UnknownEncoding, "unknown encoding '{}' (auto, utf8 or cp1251)"},
    {CliText::UnknownModel, "unknown model '{}' (48 or 128)"},
    {CliText::UnknownDialect, "unknown dialect '{}' (classic, pasmo or sjasmplus)"},
    {CliText::NeedsDialect, "option {} needs --dialect pasmo or --dialect sjasmplus"},
    {CliText::UnknownOption, "unknown option '{}'"},
    {CliText::NoSource, "no source file given"},
    {CliText::TwoSources, "more than one source file given ('{}', '{}')"},
    {CliText::StandardInput, "standard input"},
    {CliText::FileName, "'{}'"},
    {CliText::CannotRead, "cannot read {}: {}"},
    {CliText::NotUtf8AfterBom,
     "{}: not valid UTF-8 after the byte-order mark (byte {}); read as Windows-1251"},
    {CliText::NotUtf8, "{}: not valid UTF-8 (byte {}); every byte that is not UTF-8 replaced"},
    {CliText::CannotWrite, "cannot write '{}': {}"},
    {CliText::ImageWarning, "'{}': {}"},
    {CliText::CannotWriteOutput, "cannot write standard output: {}"},
    {CliText::OutOfMemory, "out of memory"},
    {CliText::FailedLine, "{}:{}: error: {}\n"},
    {CliText::StandardInputInFailedLine, "<stdin>"},
    {CliText::DiagnosticLine, "{}{}: {}\n"},
    {CliText::SaveFailed, "cannot write '{}': {}"},
    {CliText::WarningLine, "{}:{}: warning: {}\n"},
    {CliText::NoteLine, "{}:{}: note: {}\n"},
    {CliText::DialectHint, "эта строка собирается с --dialect {}"},
    {CliText::DialectHintBoth, "{} и с --dialect {}"},
    {CliText::PagesNotCarried, "not carried by this file: {}"},
    {CliText::PageNotCarried, "page {} ({} bytes)"},
    {CliText::PageBytesNotCarried, "page {} ({} byte)"},
};

// A CliText added without its row, or a row moved, would make CliMessage return a neighbour's text
// or read past the table. The check is tied to the last enumerator, so a new last CliText must
// replace PageBytesNotCarried here as well.
static_assert(RowsFollowEnum(Texts, CliText::PageBytesNotCarried),
              "one text per CliText, in the order of the enum");

}  // namespace

// The inserted texts fill the marks in order: CliMessage(CliText::TwoSources, {"a.asm", "b.asm"})
// gives "more than one source file given ('a.asm', 'b.asm')". The enumerator cast to a number is
// the row index, which is why the row order above matters.
std::string CliMessage(CliText text, std::initializer_list<std::string_view> inserted) {
  return FillPlaceholders(Texts[static_cast<std::size_t>(text)].text, inserted);
}

// ErrorLine(CliText::UnknownModel, {"64"}) gives "zxmirt-asm: unknown model '64' (48 or 128)\n".
// UsageError's own text holds a line end, so a usage error comes out as two lines: the prefixed
// message, then the hint to try --help.
std::string ErrorLine(CliText text, std::initializer_list<std::string_view> inserted) {
  return "zxmirt-asm: " + CliMessage(text, inserted) + '\n';
}
