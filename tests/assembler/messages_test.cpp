#include "Messages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "AssemblerTestSupport.h"
#include "Cp1251.h"

namespace {

// The workbench jumps to the line a log line names, so what is written must read back.
TEST(MessagesTest, LogLineNumberReadsBackWhatLineMessageTextWrites) {
  constexpr std::int32_t numbers[] = {1,   9,     10,
                                      150, 65536, std::numeric_limits<std::int32_t>::max()};
  const Message messages[] = {Message::LineError, Message::TableNotBuilt, Message::ReservedLabel};
  for (const std::int32_t number : numbers) {
    for (const Message message : messages) {
      const std::string line = LineMessageText(number, message);
      EXPECT_EQ(LineNumberOfLogLine(line), number) << line;
    }
  }
}

TEST(MessagesTest, LogLineNumberRejectsOtherLines) {
  const char* const lines[] = {
      "",
      "Старт компиляции",
      "Строка ",
      "Строка : Ошибка",
      "Строка x: Ошибка",
      "Строка -5: Ошибка",
      "Строка +5: Ошибка",
      "Строка 5 Ошибка",
      "Строка 5:Ошибка",
      "Строка 5",
      " Строка 5: Ошибка",
      "строка 5: Ошибка",
      "Код: Строка 5: Ошибка",
      "Строка 2147483648: Ошибка",
      "Строка 99999999999999999999: Ошибка",
  };
  for (const char* utf8 : lines) {
    EXPECT_EQ(LineNumberOfLogLine(Cp1251FromUtf8(utf8)), std::nullopt) << utf8;
  }
  // The log is Windows-1251; the same words in UTF-8 are other bytes.
  EXPECT_EQ(LineNumberOfLogLine("Строка 5: Ошибка"), std::nullopt);
}

// zxmirt-asm's error line gives what a log line says about its line, without the prefix.
TEST(MessagesTest, MessageOfLogLineDropsOnlyTheLinePrefix) {
  const std::pair<const char*, const char*> cases[] = {
      {"Строка 12: Ошибка. Не удалось создать таблицу", "Ошибка. Не удалось создать таблицу"},
      {"Строка 1: ", ""},
      {"Мнемоника не найдена", "Мнемоника не найдена"},
      {"Строка 5:Ошибка", "Строка 5:Ошибка"},
      {"Строка -5: Ошибка", "Строка -5: Ошибка"},
  };
  for (const auto& [line, message] : cases) {
    EXPECT_EQ(MessageOfLogLine(Cp1251FromUtf8(line)), Cp1251FromUtf8(message)) << line;
  }
}

}  // namespace
