#include "OutputTexts.h"

std::string OutputMessage(OutputText id, std::initializer_list<std::string_view> values) {
  return FillPlaceholders(OutputTexts[static_cast<std::size_t>(id)].text, values);
}
