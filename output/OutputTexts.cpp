#include "OutputTexts.h"

std::string OutputMessage(OutputText id, std::initializer_list<std::string_view> values) {
  const std::string_view text = OutputTexts[static_cast<std::size_t>(id)].text;
  std::string message;
  const std::string_view* value = values.begin();
  std::size_t from = 0;
  for (std::size_t at = text.find("{}"); at != std::string_view::npos; at = text.find("{}", from)) {
    message.append(text.substr(from, at - from));
    if (value != values.end()) message.append(*value++);
    from = at + 2;
  }
  message.append(text.substr(from));
  return message;
}
