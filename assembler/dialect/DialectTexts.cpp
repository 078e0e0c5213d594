#include "DialectTexts.h"

#include <array>
#include <utility>

#include "Cp1251.h"
#include "TextTables.h"

namespace {

// UTF-8 here so the texts stay readable.
constexpr std::array<std::pair<DialectText, const char*>, 15> Utf8Texts = {{
    {DialectText::CompileStarted, "Старт компиляции ({})"},
    {DialectText::CodeBuilt, "Код создан. Длина {} байт"},
    {DialectText::LineError, "{}:{}: {}"},
    {DialectText::TooManyErrors, "Слишком много ошибок, компиляция остановлена"},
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
}};

static_assert(RowsFollowEnum(Utf8Texts, DialectText::UnstableOutZero));

}  // namespace

std::string DialectMessage(DialectText text, std::initializer_list<std::string_view> inserted) {
  const std::string pattern = Cp1251FromUtf8(Utf8Texts[static_cast<std::size_t>(text)].second);
  return FillPlaceholders(pattern, inserted);
}
