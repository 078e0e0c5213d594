/*
 * Holds the front end's message texts as a UTF-8 table keyed by DialectText and hands them out in
 * Windows-1251 through DialectMessage. Cp1251TextsOf converts the table, and the result is indexed
 * by the enum's numeric value. FillPlaceholders then puts the inserted texts into the "{}" marks
 * of the chosen row. Keeping the rows in UTF-8 keeps them readable here, while callers always
 * receive the Windows-1251 form that the header describes.
 */
#include "DialectTexts.h"

#include "Cp1251.h"
#include "TextTables.h"

namespace {

// UTF-8 here so the texts stay readable.
constexpr TextRow<DialectText> Utf8Texts[] = {
    {DialectText::CompileStarted, "Старт компиляции ({})"},
    {DialectText::CodeBuilt, "Код создан. Длина {} байт"},
    {DialectText::LineError, "{}:{}: {}"},
    {DialectText::TooManyErrors, "Слишком много ошибок, компиляция остановлена"},
    {DialectText::Display, "{}"},
    {DialectText::ExpressionSyntax, "Ошибка в выражении перед «{}»"},
    {DialectText::ExpressionMissing, "Ожидается выражение"},
    {DialectText::MissingParenthesis, "Не хватает закрывающей скобки"},
    {DialectText::DivisionByZero, "Деление на ноль"},
    {DialectText::BadCharacterConstant, "Недопустимая символьная константа '{}'"},
    {DialectText::BadNumber, "Недопустимое число {}"},
    {DialectText::UndefinedSymbol, "Символ {} не определён"},
    {DialectText::UnsettledSymbol, "Значение символа {} не устанавливается"},
    {DialectText::DuplicateLabel, "Метка {} уже определена в строке {}"},
    {DialectText::ExtraText, "Лишний текст: {}"},
    {DialectText::UnknownStatement, "Неизвестная команда или директива {}"},
    {DialectText::LabelRequired, "Директиве {} нужна метка"},
    {DialectText::OperandMissing, "Директиве {} не хватает операнда"},
    {DialectText::StringExpected, "Ожидается строка в кавычках"},
    {DialectText::FileNotFound, "Файл {} не найден"},
    {DialectText::CannotReadFile, "Не удалось прочитать файл {}: {}"},
    {DialectText::IncludesItself, "Файл {} включает сам себя"},
    {DialectText::IncludeTooDeep, "Слишком глубокое вложение INCLUDE (больше {})"},
    {DialectText::NeedsSavedSource,
     "Сохраните исходный файл: INCLUDE и INCBIN ищут файлы рядом с ним"},
    {DialectText::MacroTooDeep, "Слишком глубокое вложение макросов (больше {})"},
    {DialectText::RepeatTooMany, "Слишком большое число повторений {}"},
    {DialectText::TooManyLines,
     "Больше {} строк за проход: макросы и повторения разворачиваются без конца"},
    {DialectText::OutputTooLarge, "Слишком большой объём кода (больше {} байт)"},
    {DialectText::AddressOverflow, "Адрес {} вне памяти #0000..#FFFF"},
    {DialectText::MacroWithoutEnd, "MACRO без ENDM"},
    {DialectText::RepeatWithoutEnd, "{} без конца повторения"},
    {DialectText::ConditionWithoutEnd, "IF без ENDIF"},
    {DialectText::UnexpectedDirective, "{} без открывающей директивы"},
    {DialectText::MacroArgumentCount, "Макрос {} ждёт {} аргументов"},
    {DialectText::BadDevice, "Неизвестное устройство {} (ZXSPECTRUM48 или ZXSPECTRUM128)"},
    {DialectText::NeedsDevice, "Директиве {} нужно устройство DEVICE"},
    {DialectText::BadPage, "Нет страницы памяти {}"},
    {DialectText::BadSlot, "Нет слота {}"},
    {DialectText::PathOutsideFolder, "Путь {} выходит за папку исходного файла"},
    {DialectText::BadRange, "Недопустимая область памяти {}..{}"},
    {DialectText::ValueOutOfRange, "Значение {} вне допустимого диапазона"},
    {DialectText::UnsupportedDirective, "Директива {} не поддерживается"},
    {DialectText::AssertionFailed, "Условие ASSERT не выполнено"},
    {DialectText::UnknownInstruction, "Неизвестная команда {}"},
    {DialectText::BadOperands, "Недопустимые операнды команды {}"},
    {DialectText::ByteOutOfRange, "Значение {} не помещается в байт"},
    {DialectText::WordOutOfRange, "Значение {} не помещается в слово"},
    {DialectText::DisplacementOutOfRange, "Смещение {} вне допустимого диапазона"},
    {DialectText::RelativeOutOfRange, "Относительный переход на {} байт вне диапазона -128..127"},
    {DialectText::BitNumberOutOfRange, "Номер бита {} вне диапазона 0..7"},
    {DialectText::BadRestart, "RST {}: адрес должен быть 0, 8, 16 ... 56"},
    {DialectText::BadInterruptMode, "IM {}: режим прерываний бывает только 0, 1 или 2"},
    {DialectText::ValueInParentheses, "Выражение в скобках взято как число, а не как адрес"},
    {DialectText::UnstableOutZero, "OUT (C),0 на КМОП-процессорах выводит 255"},
};

// DialectMessage indexes the converted table by the enum's value, so each row's position must
// match its DialectText. The compile-time assertion is given the last member, UnstableOutZero. A
// new text therefore needs a row and an enum member at the same place.
static_assert(RowsFollowEnum(Utf8Texts, DialectText::UnstableOutZero));

}  // namespace

// inserted follows the order noted beside each enum member in DialectTexts.h, for example the
// file, then the line, then the message for LineError. The empty default serves texts with no
// mark, such as TooManyErrors or ValueInParentheses.
std::string DialectMessage(DialectText text, std::initializer_list<std::string_view> inserted) {
  // The row is filled after conversion, so the returned string is already in Windows-1251,
  // including the inserted texts, which are not converted here.
  return FillPlaceholders(Cp1251TextsOf<Utf8Texts>()[static_cast<std::size_t>(text)], inserted);
}
