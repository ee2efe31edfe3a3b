#include "posix/screen_charset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iconv.h>
#include <memory>
#include <string>

#include "hosting/cp437.h"
#include "posix/charset_tables.h"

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
TEST(ScreenCharset, EightBitSetFromItsTable) {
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

// `in` converted by `cd`, or empty when it has no whole conversion.
std::string convert(iconv_t cd, std::string_view in) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* source = const_cast<char*>(in.data());
  size_t source_left = in.size();
  char out[16];
  char* target = out;
  size_t target_left = sizeof out;
  if (iconv(cd, &source, &source_left, &target, &target_left) == static_cast<size_t>(-1) ||
      source_left != 0) {
    return {};
  }
  return std::string(out, sizeof out - target_left);
}

// The tables made at build time give what this machine's iconv gives: each
// glyph's byte (or '?'), and each byte's key.
TEST(ScreenCharset, TablesAgreeWithIconv) {
  ASSERT_GT(CHARSET_TABLE_COUNT, 20u);
  for (size_t t = 0; t < CHARSET_TABLE_COUNT; ++t) {
    const char* set = CHARSET_TABLES[t].name;
    const iconv_t to_set = iconv_open(set, "UTF-8");
    const iconv_t from_set = iconv_open("UTF-8", set);
    if (to_set == reinterpret_cast<iconv_t>(-1) || from_set == reinterpret_cast<iconv_t>(-1)) {
#if defined(NORMALS_TESTS_EMULATED)
      GTEST_SKIP() << "the target's C library under the emulator has no iconv modules";
#endif
      ADD_FAILURE() << set << ": iconv does not know it";
      continue;
    }
    auto c = std::make_unique<ScreenCharset>();
    ASSERT_TRUE(build_charset(*c, set)) << set;
    EXPECT_FALSE(c->utf8);
    for (unsigned code = 0; code < 256; ++code) {
      const std::string_view utf8 = cp437_utf8(uint8_t(code));
      std::string expected = utf8.size() == 1 ? std::string(utf8) : convert(to_set, utf8);
      if (expected.size() != 1 || uint8_t(expected[0]) < 0x20) expected = "?";
      EXPECT_EQ(glyph(*c, uint8_t(code)), expected) << set << " code " << code;
    }
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
      const std::string utf8 = convert(from_set, std::string(1, char(byte)));
      uint8_t expected = 0;
      for (unsigned code = 0x80; code <= 0xFF && !utf8.empty(); ++code) {
        if (cp437_utf8(uint8_t(code)) == utf8) expected = uint8_t(code);
      }
      EXPECT_EQ(c->key_codes[byte - 0x80], expected) << set << " byte " << byte;
    }
    iconv_close(to_set);
    iconv_close(from_set);
  }
}

// The codeset name as the C library gives it, in any case.
TEST(ScreenCharset, TableFoundByCodesetName) {
  ASSERT_NE(find_charset_table("ISO-8859-15"), nullptr);
  EXPECT_STREQ(find_charset_table("koi8-r")->name, "KOI8-R");
  EXPECT_EQ(find_charset_table("ISO-8859-1X"), nullptr);
}

// A set with no table: ASCII, and '?' for everything beyond it.
TEST(ScreenCharset, UnknownSetFallsBackToAscii) {
  ScreenCharset c;
  EXPECT_FALSE(build_charset(c, "NO-SUCH-SET-42"));
  EXPECT_EQ(glyph(c, 'z'), "z");
  EXPECT_EQ(glyph(c, 0x82), "?");
  EXPECT_EQ(c.key_codes[0xE9 - 0x80], 0);
}

}  // namespace
