#pragma once
// The eight memory pages, after the 16 KB RAM banks of the 128K machine.

#include <cstdint>

constexpr int PageCount = 8;
// Page 2 holds the main program at ORG; every other page is addressed from #C000.
constexpr int MainPage = 2;
constexpr std::int32_t BankWindow = 0xC000;
