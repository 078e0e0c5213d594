/*
 * Maps every Message to its text, written in UTF-8 in the table and returned in Windows-1251
 * through Cp1251TextsOf. The static_assert ties the rows to the enum's order, which is what makes
 * indexing by the enum's value valid. A "{}" in a text is filled by FillPlaceholders.
 * LineMessageText builds the "line N:" form, and FindLinePrefix parses it back from the same
 * LinePrefix text, so a change of wording there stays consistent in both directions.
 */
#include "Messages.h"

#include <charconv>

#include "Cp1251.h"
#include "TextTables.h"

namespace {

// UTF-8 here so the texts stay readable; "{}" marks the inserted text.
constexpr TextRow<Message> Utf8Texts[] = {
    {Message::CompileStarted, "Старт компиляции"},
    {Message::BuildingLabelTable, "Построение таблицы меток"},
    {Message::LabelTableBuilt, "Таблица меток создана"},
    {Message::EncodingStarted, "Старт создания HEX кода"},
    {Message::CodeBuilt, "Код создан"},
    {Message::BuildingBinary, "Создание бинарного кода"},
    {Message::PageLength, "Код создан. Длина {} байт"},
    {Message::LinePrefix, "Строка {}: "},
    {Message::LineError, "Ошибка"},
    {Message::ReservedLabel, "Недопустимое имя метки"},
    {Message::EquWithoutLabel, "Отсутствует метка"},
    {Message::EquWithTwoExpressions, "В константе указано больше одного выражения"},
    {Message::EquNotEvaluated, "Не удаётся вычислить выражение"},
    {Message::TableNotBuilt, "Ошибка. Не удалось создать таблицу"},
    {Message::PageOverflow, "Код не помещается в страницу памяти"},
    {Message::LabelMissingName, "Метка с именем {} отсутствует"},
    {Message::LabelPendingName, "Значение метки с именем {} ещё не определено"},
    {Message::ExpressionFailed, "Не удалось вычислить результат выражения {}"},
    {Message::MnemonicNotFound, "Мнемоника не найдена"},
    {Message::AdcError, "Ошибка команды ADC"},
    {Message::AddError, "Ошибка оператора ADD"},
    {Message::SbcError, "Ошибка оператора SBC"},
    {Message::ExtraSecondOperand, "Лишний второй операнд"},
    {Message::OperandsMissing, "Отсутствуют операнды"},
    {Message::BadAddress, "Некорректное значение адреса {}"},
    {Message::NotOneByte, "Значение {} не является однобайтовым"},
    {Message::IndexOutOfRange, "Значение смещения с индексным регистром вне допустимого значения"},
    {Message::LdIndexOutOfRange,
     "Значение смещения {} с индексным регистром вне допустимого значения"},
    {Message::RelativeJumpOutOfRange,
     "Относительный переход не в пределах -128..+127(итоговое значение {})"},
    {Message::DjnzOutOfRange, "Значение адреса перехода вне допустимого значения"},
    {Message::SizeMismatch,
     "Длина команды не совпадает с рассчитанной при построении таблицы меток"},
    {Message::DefbNoData, "После DEFB отсутствуют данные"},
    {Message::DefbNotBytes,
     "Один или несколько операндов после DEFB не является однобайтным значением"},
    {Message::DefwNoData, "После DEFW отсутствуют данные"},
    {Message::DefwNotWords,
     "Один или несколько операндов после DEFW не является двухбайтным значением"},
    {Message::DefmNotString, "Данные после DEFM не являются строкой"},
    {Message::DefmNoString, "После DEFM не найдена строка символов"},
    {Message::DefmNotCharacterString, "Данные после DEFM не являются символьной строкой"},
    {Message::DefsBadValue, "После DEFS некорректеное значение"},
    {Message::DefsNoOperand, "После DEFS отсутствует операнд"},
    {Message::DefsCountNotWord, "После DEFS операнд должен быть в пределах двухбайтного значения"},
    {Message::DefsFillNotByte,
     "После DEFS второй операнд должен быть в пределах однобайтного значения, либо "
     "отсутствовать, если память заполняется нулями"},
    {Message::OrgBadOrigin, "Некорректное значение адреса начала программы {}"},
    {Message::OrgOneOperand, "После ORG ожидается только один операнд"},
    {Message::OrgNoOperand, "После ORG отсутствует операнд"},
    {Message::OrgNotWord, "После ORG операнд должен быть в пределах двухбайтного значения"},
    {Message::PageNumberMissing, "Не указан номер требуемой страницы"},
    {Message::PageNumberBad, "Некорректное значение номера страницы {}"},
};

// The check follows the enum up to the enumerator named here, so a message added after
// PageNumberBad needs this argument changed as well as a row in the same position.
static_assert(RowsFollowEnum(Utf8Texts, Message::PageNumberBad),
              "one text per message, in the order of the enum");

}  // namespace

std::string_view MessageText(Message message) {
  // Indexing by the enum's value relies on the table order checked above.
  return Cp1251TextsOf<Utf8Texts>()[static_cast<std::size_t>(message)];
}

std::string MessageText(Message message, std::string_view inserted) {
  return FillPlaceholders(MessageText(message), {inserted});
}

std::string LineMessageText(std::int32_t lineNumber, Message message) {
  std::string out = MessageText(Message::LinePrefix, std::to_string(lineNumber));
  out += MessageText(message);
  return out;
}

namespace {

// The line's number, and the length in bytes of the whole prefix from the start of the log line.
struct LinePrefix {
  std::int32_t number;
  std::size_t length;
};

// "Строка " + N + ": " at the start of a log line, as LineMessageText writes it.
std::optional<LinePrefix> FindLinePrefix(std::string_view cp1251Line) {
  const std::string_view prefix = MessageText(Message::LinePrefix);
  // Splits the prefix text around its placeholder, giving "Строка " before it and ": " after it.
  const std::size_t mark = prefix.find("{}");
  const std::string_view before = prefix.substr(0, mark);
  const std::string_view after = prefix.substr(mark + 2);
  if (!cp1251Line.starts_with(before)) return std::nullopt;
  const std::string_view rest = cp1251Line.substr(before.size());
  // Digits only: from_chars alone would also take a minus sign.
  if (rest.empty() || rest.front() < '0' || rest.front() > '9') return std::nullopt;
  std::int32_t number = 0;
  // from_chars stops at the first non-digit; a number too large for int32 reports an error, and
  // the line is then treated as unprefixed.
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
  if (error != std::errc() || !rest.substr(end - rest.data()).starts_with(after)) {
    return std::nullopt;
  }
  // For "Строка 12: Ошибка" in Windows-1251, the digits end at byte 9 (7 bytes of "Строка ", then
  // 2 digits). Adding the 2 bytes of ": " gives a length of 11, where the message begins.
  return LinePrefix{number, static_cast<std::size_t>(end - cp1251Line.data()) + after.size()};
}

}  // namespace

std::optional<std::int32_t> LineNumberOfLogLine(std::string_view cp1251Line) {
  const std::optional<LinePrefix> prefix = FindLinePrefix(cp1251Line);
  if (!prefix) return std::nullopt;
  return prefix->number;
}

std::string_view MessageOfLogLine(std::string_view cp1251Line) {
  const std::optional<LinePrefix> prefix = FindLinePrefix(cp1251Line);
  // A line that does not begin with the prefix is returned whole.
  return prefix ? cp1251Line.substr(prefix->length) : cp1251Line;
}
