// The glyphs a transcript writes in a console's code page, by the system's
// own conversions.
#include <gtest/gtest.h>

#include <string>

#include "hosting/cp437.h"
#include "windows/code_page_glyphs.h"
#include "windows/console_code_pages.h"

namespace {

struct GlyphCase {
  UINT code_page;
  uint8_t code;
  std::string bytes;
};

TEST(CodePageGlyphs, GlyphsInTheConsolesPage) {
  const GlyphCase cases[] = {
      {437, 0x82, "\x82"},   // é, the display's own page
      {437, 0x01, "?"},      // the smiling face would be a control code
      {437, 'A', "A"},       // ASCII as it is
      {850, 0x82, "\x82"},   // é, the same byte
      {850, 0xE1, "\xE1"},   // ß
      {850, 0xC4, "\xC4"},   // ─
      {850, 0x9B, "\xBD"},   // ¢ at another byte
      {850, 0xE0, "?"},      // α is none of 850's
      {1252, 0x82, "\xE9"},  // é in the ANSI page of Western Europe
      {1252, 0xC4, "?"},     // no box drawing there
      {65001, 0x82, "\xC3\xA9"},
      {0, 0xC4, "\xE2\x94\x80"},  // no console: UTF-8
  };
  for (const GlyphCase& c : cases) {
    GlyphTable glyphs;
    build_code_page_glyphs(glyphs, c.code_page);
    EXPECT_EQ(std::string(glyphs.glyph(c.code)), c.bytes)
        << "code page " << c.code_page << ", code " << std::hex << unsigned{c.code};
  }
}

TEST(CodePageGlyphs, EveryGlyphOfAUtf8PageIsTheDisplays) {
  GlyphTable glyphs;
  build_code_page_glyphs(glyphs, UTF8_CODE_PAGE);
  for (unsigned code = 0; code < 256; ++code) {
    EXPECT_EQ(glyphs.glyph(static_cast<uint8_t>(code)), cp437_utf8(static_cast<uint8_t>(code)))
        << code;
  }
}

}  // namespace
