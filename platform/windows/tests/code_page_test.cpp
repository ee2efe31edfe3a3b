// The glyphs the console shows for the 256 codes, against the table they
// are made from, and the way back for typed characters.
#include "windows/code_page.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "hosting/cp437.h"

namespace {

TEST(CodePage, GlyphsAreThePublishedTable) {
  std::ifstream in(NORMALS_CP437_PUBLISHED);
  ASSERT_TRUE(in) << NORMALS_CP437_PUBLISHED;
  const WideGlyphs glyphs = cp437_glyphs();
  int rows = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("0x", 0) != 0) continue;
    std::istringstream fields(line);
    std::string code;
    std::string glyph;
    fields >> code >> glyph;
    const auto c = std::stoul(code, nullptr, 16);
    EXPECT_EQ(static_cast<unsigned long>(glyphs.at(c)), std::stoul(glyph, nullptr, 16))
        << "code " << code;
    ++rows;
  }
  EXPECT_EQ(rows, 256);
}

TEST(CodePage, TypedCharactersFindTheirCode) {
  const WideGlyphs glyphs = cp437_glyphs();
  for (size_t code = 0x80; code <= 0xFF; ++code) {
    // FFh is the no-break space; every other glyph there is a character.
    EXPECT_EQ(cp437_from_code_point(glyphs[code]), static_cast<uint8_t>(code)) << std::hex << code;
  }
  struct NoCode {
    const char* why;
    char32_t character;
  };
  const NoCode none[] = {
      {"ASCII has keys of its own", U'a'},
      {"a control code's symbol is not typeable", U'\u263A'},
      {"not in the code page", U'\u20AC'},
      {"no best fit: a letter with a mark is not the letter", U'\u0101'},
      {"beyond the basic plane", U'\U0001F600'},
  };
  for (const NoCode& n : none) EXPECT_FALSE(cp437_from_code_point(n.character)) << n.why;
}

}  // namespace
