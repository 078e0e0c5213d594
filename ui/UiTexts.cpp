/*
 * Holds every interface text as UTF-8 in one table and hands each out as a QString by its UiText.
 * A static assertion ties the rows to the enum's order. UiTextOf converts the whole table once, on
 * its first call, giving each "{}" a number for QString::arg. The error and warning helpers fill
 * those numbered places with a path in native form and, where there is one, the system's reason.
 */
#include "UiTexts.h"

#include <QDir>
#include <string>
#include <vector>

#include "TextTables.h"

namespace {

// "{}" marks an inserted text; UiTextOf numbers them %1, %2... for QString::arg.
constexpr TextRow<UiText> Utf8Texts[] = {
    {UiText::WindowTitle, "ZX-Mirt"},
    {UiText::FileMenu, "File"},
    {UiText::EditMenu, "Edit"},
    {UiText::ViewMenu, "View"},
    {UiText::CompilerMenu, "Compiler"},
    {UiText::ToolsMenu, "Tools"},
    {UiText::New, "New"},
    {UiText::Open, "Open"},
    {UiText::Save, "Save"},
    {UiText::SaveAs, "Save as..."},
    {UiText::FindLabel, "Find label"},
    {UiText::Toolbar, "Toolbar"},
    {UiText::Options, "Options"},
    {UiText::Compile, "Compile"},
    {UiText::SaveCode, "Save code"},
    {UiText::SaveTAP, "Save TAP"},
    {UiText::SaveSNA, "Save SNA"},
    {UiText::SaveZ80, "Save Z80"},
    {UiText::SaveListing, "Save listing"},
    {UiText::SaveSymbols, "Save symbols"},
    {UiText::Run, "Run"},
    {UiText::SpriteEditor, "Sprite editor"},
    {UiText::SourceOpenFilter,
     "Текстовый файл|*.txt|Исходный текст ассемблера|*.asm *.a80 *.s *.inc|Все файлы|*.*"},
    {UiText::TextFileFilter, "Текстовый файл|*.txt"},
    {UiText::CodeFilter, "Машинный код (BIN)|*.bin"},
    {UiText::TapFilter, "TAP файл|*.tap"},
    {UiText::SnaFilter, "Снапшот SNA|*.sna"},
    {UiText::Z80Filter, "Снапшот Z80|*.z80"},
    {UiText::ListingFilter, "Листинг|*.lst"},
    {UiText::SymbolFilter, "Символы|*.sym"},
    {UiText::SaveChanges, "Сохранить изменения?"},
    {UiText::SaveChangesToFile, "Сохранить изменения в файле {}?"},
    {UiText::FileNotFound, "Файл не найден"},
    {UiText::FindLabelTitle, "Найти метку"},
    {UiText::LabelNotFound, "Метка не найдена"},
    {UiText::ReadFailed, "Не удалось прочитать файл \"{}\".\n{}"},
    {UiText::WriteFailed, "Не удалось записать файл \"{}\".\n{}"},
    {UiText::NotOrdinaryFile,
     "Это не обычный файл (канал, устройство или файл из /proc), он не будет прочитан."},
    {UiText::Undo, "Undo"},
    {UiText::Redo, "Redo"},
    {UiText::Cut, "Cut"},
    {UiText::Copy, "Copy"},
    {UiText::Paste, "Paste"},
    {UiText::SelectAll, "Select all"},
    {UiText::GoToLine, "Go to line..."},
    {UiText::FindText, "Find text..."},
    {UiText::FindNext, "Find next"},
    {UiText::RecentFiles, "Recent files"},
    {UiText::Quit, "Quit"},
    {UiText::GoToLineTitle, "Перейти к строке"},
    {UiText::GoToLinePrompt, "Номер строки (1–{}):"},
    {UiText::FindTextLabel, "Найти:"},
    {UiText::MatchCase, "Учитывать регистр"},
    {UiText::TextNotFound, "Текст не найден"},
    {UiText::SearchWrapped, "Поиск продолжен с начала"},
    {UiText::CloseSearch, "Закрыть поиск"},
    {UiText::Highlighting, "Highlighting"},
    {UiText::Warnings, "Warnings"},
    {UiText::NotCompiledYet, "Текст программы ещё не компилировался.\nСохранить всё равно?"},
    {UiText::CompileAndSave, "Компилировать и сохранить"},
    {UiText::LastCompileFailed,
     "Последняя компиляция завершилась ошибкой: сохраняемое не соответствует тексту "
     "программы.\nСохранить всё равно?"},
    {UiText::ChangedSinceCompile,
     "Текст программы изменён после последней компиляции: сохраняемое ему не "
     "соответствует.\nСохранить всё равно?"},
    {UiText::RecoveryTitle, "Восстановление"},
    {UiText::RecoveryOffer,
     "Найден несохранённый текст ({}), записанный {}.\nВосстановить его?\n\n"
     "Если нет, он будет удалён."},
    {UiText::RecoveryNoFile, "без файла"},
    {UiText::UnsavedSourceName, "без имени"},
    {UiText::DialectHint,
     "Эта строка собирается в диалекте {}: он выбирается в View › Options › Ассемблер."},
    {UiText::DialectHintBoth, "{} и {}"},
    {UiText::EmulatorStarting, "Запуск эмулятора {}: ZX Spectrum {}"},
    {UiText::NoEmulator,
     "Эмулятор не найден (fuse-sdl, fuse-gtk, fuse). Установите пакет fuse-emulator-sdl или "
     "fuse-emulator-gtk, а также opense-basic."},
    {UiText::EmulatorNotFound,
     "Эмулятор {} не найден. Установите пакет fuse-emulator-sdl или fuse-emulator-gtk, а также "
     "opense-basic, или укажите эмулятор в настройках."},
    {UiText::NoRoms,
     "В папке {} нет ПЗУ ZX Spectrum: ни оригинальных ({}), ни OpenSE BASIC ({}). Установите "
     "пакет opense-basic."},
    {UiText::NoSnapshotFolder, "Не удалось создать временную папку для снапшота."},
    {UiText::SnapshotNotWritten, "Не удалось записать снапшот {}: {}"},
    {UiText::EmulatorNotStarted, "Эмулятор {} не запустился: {}"},
    {UiText::EmulatorFailed, "Эмулятор {} завершился с ошибкой (код {})"},
    {UiText::EmulatorCrashed, "Эмулятор {} завершился аварийно"},
    {UiText::SpritesTitle, "Спрайты"},
    {UiText::SpriteWidth, "Ширина"},
    {UiText::SpriteHeight, "Высота"},
    {UiText::SpriteOrder, "Сохранение"},
    {UiText::ByRows, "Построчно"},
    {UiText::ByCells, "Познакоместно"},
    {UiText::WhiteThreshold, "Порог белого"},
    {UiText::OpenPicture, "Открыть"},
    {UiText::SaveLines, "Сохранить"},
    {UiText::AddLines, "Добавить"},
    {UiText::PictureFilter, "bmp|*.bmp"},
    {UiText::AllFilesFilter, "Все файлы|*.*"},
    {UiText::ErrorTitle, "Ошибка"},
    {UiText::FileDoesNotExist, "Файл не существует"},
    {UiText::OptionsTitle, "Options"},
    {UiText::FontSize, "Размер шрифта"},
    {UiText::FontColour, "Цвет шрифта"},
    {UiText::BackgroundColour, "Цвет фона"},
    {UiText::EditorTab, "Editor"},
    {UiText::SnaTab, "SNA"},
    {UiText::SaveFor, "Save for"},
    {UiText::Model48K, "48k model"},
    {UiText::Model128K, "128k model"},
    {UiText::EmulatorTab, "Emulator"},
    {UiText::EmulatorProgram, "Эмулятор"},
    {UiText::EmulatorArguments, "Дополнительные аргументы"},
    {UiText::AssemblerTab, "Ассемблер"},
    {UiText::DialectLabel, "Диалект"},
    {UiText::ClassicDialect, "ZX-Mirt"},
    {UiText::IncludeFolders, "Папки INCLUDE (-I), через ;"},
    {UiText::Defines, "Определения (-D), через пробел"},
    {UiText::AutoLocals, "Локальные метки _имя (pasmo --alocal)"},
    {UiText::WarningTitle, "Внимание"},
    {UiText::NotUtf8AfterBom,
     "Файл \"{}\" начинается с метки UTF-8, но не является текстом UTF-8.\n"
     "Он прочитан в кодировке Windows-1251."},
    {UiText::WorkbenchHelp,
     "Usage: zxmirt [options] [FILE]\n"
     "Opens the ZX-Mirt workbench: an editor and assembler for Z80 programs for the\n"
     "ZX Spectrum 48K and 128K, with FILE in the editor when one is given (a FILE that\n"
     "does not exist yet is created by Save).\n"
     "zxmirt-asm runs the same assembler from the command line.\n"
     "\n"
     "  --dialect NAME  the assembler's language: classic (ZX-Mirt's own, the default),\n"
     "                  pasmo or sjasmplus; kept for later starts, as View > Options >\n"
     "                  Ассемблер keeps it\n"
     "  --help          print this help\n"
     "  --version       print the version\n"
     "\n"
     "The options of every Qt program, such as -platform NAME, are accepted too.\n"
     "\n"
     "Keys: New Ctrl+N, Open Ctrl+O, Save Ctrl+S, Save as Ctrl+Shift+S, Quit Ctrl+Q,\n"
     "Undo Ctrl+Z, Redo Ctrl+Y or Ctrl+Shift+Z, Cut Ctrl+X, Copy Ctrl+C, Paste Ctrl+V,\n"
     "Select all Ctrl+A, Find label Ctrl+F, Find text Ctrl+Shift+F, Find next F3,\n"
     "Go to line Ctrl+G, Compile Ctrl+F9, Run F9; F10 or Alt with the underlined letter\n"
     "opens a menu.\n"
     "\n"
     "Settings (the options, the window's size and splitters, the recent files and the\n"
     "dialogs' folders) are kept in ~/.config/ZX-Mirt/ZX-Mirt.ini, or under\n"
     "$XDG_CONFIG_HOME when that is set.\n"},
    {UiText::Ok, "Ок"},
};

// UiTextOf indexes the converted table by the enum's value. A row added, dropped or moved without
// its enumerator therefore fails this check at compile time, rather than showing one text in
// another's place.
static_assert(RowsFollowEnum(Utf8Texts, UiText::Ok),
              "one text per UiText, in the order of the enum");

}  // namespace

// Gives the text for an enumerator with its inserted-text places already numbered. Callers fill
// them with QString::arg, as the helpers below do.
QString UiTextOf(UiText text) {
  // As a function-local static, it is built once, on the first call, and shared by every later
  // call. The language runs that first initialisation once even when two threads call together.
  static const auto texts = [] {
    std::vector<QString> numbered;
    // One QString per row, in the rows' order, which is the enum's order.
    numbered.reserve(std::size(Utf8Texts));
    // The id is not read here: a row's position in the table stands for it.
    for (const auto& [id, utf8] : Utf8Texts) {
      // Each "{}" in turn takes the next marker, so ReadFailed's two become "%1" and "%2". Nine
      // markers are offered; the texts here need at most three (NoRoms).
      const std::string marked =
          FillPlaceholders(utf8, {"%1", "%2", "%3", "%4", "%5", "%6", "%7", "%8", "%9"});
      // Decoded from UTF-8 with the marked string's own length, so no terminating zero is needed.
      numbered.push_back(QString::fromUtf8(marked.data(), static_cast<qsizetype>(marked.size())));
    }
    // Returned from the lambda so that `texts` can stay const once it is built.
    return numbered;
  }();
  // The enum's value is the row's index, as the static assertion requires. QString copies share
  // their data, so each call returns cheaply.
  return texts[static_cast<std::size_t>(text)];
}

// QDir::toNativeSeparators leaves '/' as it is on Linux and gives '\' on Windows.
QString FileReadError(const QString& path, const QString& reason) {
  // The two-argument arg fills %1 with the path and %2 with the reason in one pass. A path holding
  // "%2" is therefore not replaced by the reason.
  return UiTextOf(UiText::ReadFailed).arg(QDir::toNativeSeparators(path), reason);
}

// Works as FileReadError does, with the WriteFailed text: the path fills %1 and the system's
// reason fills %2.
QString FileWriteError(const QString& path, const QString& reason) {
  return UiTextOf(UiText::WriteFailed).arg(QDir::toNativeSeparators(path), reason);
}

// NotUtf8AfterBom has a single inserted text, the path, as %1.
QString NotUtf8AfterBomWarning(const QString& path) {
  return UiTextOf(UiText::NotUtf8AfterBom).arg(QDir::toNativeSeparators(path));
}
