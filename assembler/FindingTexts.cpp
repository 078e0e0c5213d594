/*
 * Holds the text of every finding, one row per FindingText value and in the enum's order, which
 * the static_assert checks. The texts are written as UTF-8 and reach callers in Windows-1251
 * through Cp1251TextsOf. FindingMessage selects a row by the enum's numeric value and fills each
 * "{}" with the inserted texts.
 */
#include "FindingTexts.h"

#include "Cp1251.h"
#include "TextTables.h"

namespace {

// UTF-8 here so the texts stay readable; "{}" marks an inserted text.
// clang-format off
constexpr TextRow<FindingText> Utf8Texts[] = {
    {FindingText::DuplicateLabel,
     "Метка {} уже определена в строке {}: все ссылки на неё получают значение той строки, {}"},
    {FindingText::DuplicateLabelOtherCase,
     "Метка {} уже определена в строке {} как {}: регистр букв в именах меток не различается, "
     "и все ссылки на неё получают значение той строки, {}"},
    {FindingText::ForwardLabelInEqu,
     "Метка {} определена ниже, в строке {}, по адресу {}, но при построении таблицы меток "
     "считается равной 0: {} получает значение {}, а не {}"},
    {FindingText::ForwardLabelInDefs,
     "Метка {} определена ниже, в строке {}, по адресу {}, но при построении таблицы меток "
     "считается равной 0: DEFS отводит байтов: {}, а не {}"},
    {FindingText::ForwardLabelInDefsPass1,
     "Метка {} определена ниже, в строке {}, и при построении таблицы меток считается равной 0"},
    {FindingText::OrgAfterCode,
     "ORG не переносит код, уже размещённый на странице 2 (байтов: {}): вся страница 2 "
     "загружается с адреса {}, последнего ORG"},
    {FindingText::LabelsMoved, "; адреса меток не совпадают с местом их байтов: {}"},
    {FindingText::LabelMoved, "{} = {}, а байты на {}"},
    {FindingText::MoreLabelsMoved, "и ещё {}"},
    {FindingText::EntNotStart,
     "ENT не задаёт адрес запуска: программа запускается с адреса ORG, {}"},
    {FindingText::EntLabelMissing,
     "Метки {} нет, но ENT этого не проверяет и компиляция успешна; ENT не задаёт адрес "
     "запуска: программа запускается с адреса ORG, {}"},
    {FindingText::PageWrittenByNone,
     "Страницу {} (байтов: {}) не записывает ни один вывод: ни код, ни TAP, ни снимки SNA "
     "и Z80"},
    {FindingText::MainPagePastEnd,
     "Код страницы 2 с адреса {} (байтов: {}) выходит за #FFFF, до {}: байты после #FFFF "
     "не попадут в память"},
    {FindingText::ByteOutOfRange,
     "Значение {} не помещается в байт: здесь допустимы числа от -128 до 255"},
    {FindingText::WordOutOfRange,
     "Значение {} не помещается в два байта: здесь допустимы числа от 0 до 65535"},
    {FindingText::NoSuchOperands, "У команды {} нет формы с операндами {}"},
    {FindingText::ListHoldsName,
     "Список после {} принимает только числа и символы, а {} — метка или выражение; метка или "
     "выражение допустимы, только когда это весь операнд"},
    {FindingText::NumberReadAsName,
     "{} читается здесь как имя метки, а не как число: шестнадцатеричное число пишется {}"},
};
// clang-format on

static_assert(RowsFollowEnum(Utf8Texts, FindingText::NumberReadAsName),
              "one text per finding, in the order of the enum");

}  // namespace

// Indexing the converted texts by the enum's value relies on the row order that the static_assert
// checks. The inserted texts fill the "{}" marks in order; DuplicateLabel, for example, takes the
// label, its line and the value.
std::string FindingMessage(FindingText text, std::initializer_list<std::string_view> inserted) {
  return FillPlaceholders(Cp1251TextsOf<Utf8Texts>()[static_cast<std::size_t>(text)], inserted);
}
