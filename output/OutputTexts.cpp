/*
 * Keeps every output message in one table whose rows follow OutputText's order. OutputMessage
 * finds a row by the enum's numeric value and fills its "{}" markers in turn.
 */
#include "OutputTexts.h"

#include <cstddef>

#include "TextTables.h"

namespace {

// "{}" marks a value filled in.
// clang-format off
constexpr TextRow<OutputText> OutputTexts[] = {
    {OutputText::MainCodeCut,        "Внимание! Основной код вышел за пределы #FFFF и будет обрезан"},
    {OutputText::MainCodeOverlap,    "Внимание! Основной код будет перекрыт банком 0, так как вышел за пределы #C000"},
    {OutputText::BankTooLong,        "Внимание! Код в банке {} привысил размер #4000 и будет обрезан"},
    {OutputText::ReturnSlotLost,     "Внимание! Адрес запуска не будет записан в стек, так как ORG ниже #4002"},
    {OutputText::MainCodeBelowRam,   "Внимание! Основной код начинается ниже #4000 и будет обрезан"},
    {OutputText::TapeCodeTooLong,    "Основной код длиной {} байт не помещается в блок TAP файла (не более {} байт)"},
    {OutputText::LibspectrumMissing, "Для записи Z80 нужна библиотека libspectrum (пакет libspectrum8): {}"},
    {OutputText::LibspectrumFailed,  "libspectrum не смогла записать Z80: {}"},
};
// clang-format on

static_assert(RowsFollowEnum(OutputTexts, OutputText::LibspectrumFailed),
              "one text per OutputText, in the order of the enum");

}  // namespace

// Casting `id` to an index is valid only because the static_assert checks the row order. For
// example, BankTooLong reads row 2, and its one "{}" takes the first value.
std::string OutputMessage(OutputText id, std::initializer_list<std::string_view> values) {
  return FillPlaceholders(OutputTexts[static_cast<std::size_t>(id)].text, values);
}
