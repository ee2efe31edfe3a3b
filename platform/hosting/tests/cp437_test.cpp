#include "hosting/cp437.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "host_testing/vt_screen.h"

namespace {

TEST(Cp437, GlyphsOfTheDisplay) {
  struct Case {
    uint8_t code;
    char32_t glyph;
  };
  const Case cases[] = {
      // Control codes show as symbols, never act.
      {0x01, U'\u263A'}, {0x02, U'\u263B'}, {0x03, U'\u2665'}, {0x07, U'\u2022'},
      {0x08, U'\u25D8'}, {0x0A, U'\u25D9'}, {0x0D, U'\u266A'}, {0x1B, U'\u2190'},
      {0x1F, U'\u25BC'}, {0x7F, U'\u2302'},
      // ASCII as itself.
      {0x21, U'!'}, {0x41, U'A'}, {0x7E, U'~'},
      // Upper half: first and last of each group.
      {0x80, U'\u00C7'}, {0x9F, U'\u0192'}, {0xB0, U'\u2591'}, {0xB3, U'\u2502'},
      {0xC4, U'\u2500'}, {0xDB, U'\u2588'}, {0xDF, U'\u2580'}, {0xE0, U'\u03B1'},
      {0xE1, U'\u00DF'}, {0xFE, U'\u25A0'},
      // The blanks.
      {0x00, U' '}, {0x20, U' '}, {0xFF, U'\u00A0'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp437_code_point(c.code), c.glyph) << "code " << int(c.code);
  }
}

// The published table, one line a code: "0xF9\t0x2219\t#BULLET OPERATOR".
std::map<int, char32_t> published_glyphs() {
  std::map<int, char32_t> glyphs;
  std::ifstream file(NORMALS_CP437_TABLE);
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    unsigned code = 0;
    unsigned glyph = 0;
    if (std::sscanf(line.c_str(), "0x%x 0x%x", &code, &glyph) == 2) glyphs[int(code)] = glyph;
  }
  return glyphs;
}

// All 256 codes against the published table, both ways: code to glyph, and
// an upper-half glyph typed back to its code (the lower half's glyphs are
// not typeable).
TEST(Cp437, EveryCodeIsThePublishedGlyph) {
  const std::map<int, char32_t> published = published_glyphs();
  ASSERT_EQ(published.size(), 256u) << "read from " << NORMALS_CP437_TABLE;
  for (const auto& [code, glyph] : published) {
    const auto c = static_cast<uint8_t>(code);
    EXPECT_EQ(uint32_t(cp437_code_point(c)), uint32_t(glyph)) << std::hex << "code " << code;
    const std::optional<uint8_t> typed = cp437_from_code_point(glyph);
    if (code >= 0x80) {
      EXPECT_EQ(typed, c) << std::hex << "glyph " << uint32_t(glyph);
    } else {
      EXPECT_EQ(typed, std::nullopt) << std::hex << "glyph " << uint32_t(glyph);
    }
  }
}

// 00h and 20h are both a plain space (the display shows 00h as an empty
// cell); every other pair of codes differs. FFh is a blank too, but a
// distinct one: the no-break space.
TEST(Cp437, GlyphsAreDistinctApartFromTheBlankNul) {
  std::map<char32_t, int> first_code;
  for (int code = 0; code < 256; ++code) {
    const char32_t g = cp437_code_point(static_cast<uint8_t>(code));
    auto [it, inserted] = first_code.emplace(g, code);
    if (!inserted) {
      EXPECT_TRUE(it->second == 0x00 && code == 0x20)
          << "codes " << it->second << " and " << code << " share a glyph";
    }
  }
  EXPECT_EQ(first_code.size(), 255u);
}

TEST(Cp437, NoGlyphIsAControlCode) {
  for (int code = 0; code < 256; ++code) {
    const char32_t g = cp437_code_point(static_cast<uint8_t>(code));
    EXPECT_GE(g, 0x20u) << code;
    EXPECT_FALSE(g >= 0x7F && g <= 0x9F) << code;
    EXPECT_FALSE(g >= 0xD800 && g <= 0xDFFF) << code;
  }
}

// The UTF-8 of every glyph decodes, by the terminal model's own decoder, to
// that glyph alone.
TEST(Cp437, Utf8DecodesBackToTheGlyph) {
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<uint8_t>(code);
    VtScreen vt(4, 1);
    vt.feed(cp437_utf8(c));
    EXPECT_TRUE(vt.faults.empty()) << code << ": " << (vt.faults.empty() ? "" : vt.faults[0]);
    EXPECT_EQ(vt.cell(0, 0).glyph, cp437_code_point(c)) << code;
    EXPECT_EQ(vt.cursor_column, 1) << code;
    const size_t expected_length = cp437_code_point(c) < 0x80 ? 1 : cp437_code_point(c) < 0x800 ? 2 : 3;
    EXPECT_EQ(cp437_utf8(c).size(), expected_length) << code;
  }
}

TEST(Cp437, UpperHalfGlyphsMapBackToTheirCode) {
  for (int code = 0x80; code < 256; ++code) {
    const auto c = static_cast<uint8_t>(code);
    EXPECT_EQ(cp437_from_code_point(cp437_code_point(c)), c) << code;
  }
}

TEST(Cp437, OnlyUpperHalfGlyphsAreTypeable) {
  const char32_t not_typeable[] = {
      U'a', U' ', U'\u263A' /* 01h */, U'\u2190' /* 1Bh */, U'\u266A' /* 0Dh */,
      U'\u2302' /* 7Fh */, U'\u20AC' /* no code */, U'\u00E3' /* no code */, 0x10FFFF,
  };
  for (char32_t c : not_typeable) {
    EXPECT_EQ(cp437_from_code_point(c), std::nullopt) << uint32_t(c);
  }
}

}  // namespace
