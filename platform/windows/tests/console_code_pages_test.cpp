// The keys the bytes of a console's code page type, by the system's own
// conversions.
#include <gtest/gtest.h>

#include <string>

#include "windows/console_code_pages.h"

namespace {

struct KeyCase {
  UINT code_page;
  uint8_t byte;
  uint8_t code;  // 0: no key
};

TEST(ConsoleCodePages, KeysOfTheConsolesPage) {
  const KeyCase cases[] = {
      {437, 0x82, 0x82}, {437, 0xFE, 0xFE},
      {850, 0x82, 0x82},  // é
      {850, 0xE1, 0xE1},  // ß
      {850, 0xC4, 0xC4},  // ─
      {850, 0x81, 0x81},  // ü
      {850, 0xBD, 0x9B},  // ¢
      {850, 0x9B, 0},     // ø: the display has none
      {1252, 0xE9, 0x82},  // é
      {1252, 0xDF, 0xE1},  // ß
  };
  for (const KeyCase& c : cases) {
    uint8_t codes[128];
    ASSERT_TRUE(build_code_page_keys(codes, c.code_page)) << c.code_page;
    EXPECT_EQ(codes[c.byte - 0x80], c.code)
        << "code page " << c.code_page << ", byte " << std::hex << unsigned{c.byte};
  }
}

TEST(ConsoleCodePages, AUtf8PageHasNoKeyTable) {
  uint8_t codes[128];
  EXPECT_FALSE(build_code_page_keys(codes, UTF8_CODE_PAGE));
  EXPECT_FALSE(build_code_page_keys(codes, 0));
}

}  // namespace
