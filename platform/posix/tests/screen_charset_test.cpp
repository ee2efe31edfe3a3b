#include "screen_charset.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cp437.h"

namespace {

std::string glyph(const ScreenCharset& c, uint8_t code) {
  return std::string(c.glyphs.glyph(code));
}

// UTF-8 and the C locale's ASCII: the display's glyphs in UTF-8, as always.
TEST(ScreenCharset, Utf8AndPlainAsciiKeepTheGlyphs) {
  for (const char* set : {"UTF-8", "utf8", "ANSI_X3.4-1968"}) {
    ScreenCharset c;
    ASSERT_TRUE(build_charset(c, set)) << set;
    EXPECT_TRUE(c.utf8) << set;
    for (unsigned code = 0; code < 256; ++code) {
      EXPECT_EQ(glyph(c, uint8_t(code)), cp437_utf8(uint8_t(code))) << set << " " << code;
    }
  }
}

// An 8-bit set: its own byte where it has the glyph, '?' where it has none
// (box drawing, the control codes' symbols), and its bytes as the keys of
// the display's codes; a byte with no such code types nothing.
TEST(ScreenCharset, EightBitSetThroughIconv) {
#if defined(NORMALS_TESTS_EMULATED)
  if (!build_charset(*std::make_unique<ScreenCharset>(), "ISO-8859-1")) {
    GTEST_SKIP() << "the target's C library under the emulator has no iconv modules";
  }
#endif
  ScreenCharset c;
  ASSERT_TRUE(build_charset(c, "ISO-8859-1"));
  EXPECT_FALSE(c.utf8);
  const struct {
    uint8_t code;
    const char* shown;
  } glyphs[] = {{0x82, "\xe9"}, {0xE1, "\xdf"}, {0x9C, "\xa3"}, {0xFF, "\xa0"}, {'A', "A"},
                {0x00, " "},    {0xC4, "?"},    {0x01, "?"},    {0xE0, "?"}};
  for (const auto& g : glyphs) EXPECT_EQ(glyph(c, g.code), g.shown) << int(g.code);
  EXPECT_EQ(c.key_codes[0xE9 - 0x80], 0x82);  // é
  EXPECT_EQ(c.key_codes[0xDF - 0x80], 0xE1);  // ß
  EXPECT_EQ(c.key_codes[0xA3 - 0x80], 0x9C);  // £
  EXPECT_EQ(c.key_codes[0xFE - 0x80], 0);     // þ: not on the display
}

// A set iconv does not know: ASCII, and '?' for everything beyond it.
TEST(ScreenCharset, UnknownSetFallsBackToAscii) {
  ScreenCharset c;
  EXPECT_FALSE(build_charset(c, "NO-SUCH-SET-42"));
  EXPECT_EQ(glyph(c, 'z'), "z");
  EXPECT_EQ(glyph(c, 0x82), "?");
  EXPECT_EQ(c.key_codes[0xE9 - 0x80], 0);
}

}  // namespace
