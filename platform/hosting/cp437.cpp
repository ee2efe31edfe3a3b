/*
 * Converts display codes to Unicode and UTF-8 and typed characters back to codes. The UTF-8 table
 * is built at compile time from the glyph list, so a lookup only returns a view into it; the way
 * back searches the upper half of that list.
 */
#include "hosting/cp437.h"

#include "hosting/glyph_table.h"
#include "keys/key_table.h"

namespace {

constexpr bool below_u10000() {
  for (char32_t c : CP437_GLYPHS) {
    if (c >= 0x10000) return false;
  }
  return true;
}
// Every glyph lies below U+10000, so three bytes suffice.
static_assert(below_u10000());

// U+00E9 takes the two-byte branch: C0h | 3 gives C3h, 80h | 29h gives A9h, length 2.
constexpr void encode(GlyphTable& table, size_t code, char32_t c) {
  char* b = table.bytes[code];
  if (c < 0x80) {
    b[0] = static_cast<char>(c);
    table.lengths[code] = 1;
  } else if (c < 0x800) {
    b[0] = static_cast<char>(0xC0 | (c >> 6));
    b[1] = static_cast<char>(0x80 | (c & 0x3F));
    table.lengths[code] = 2;
  } else {
    b[0] = static_cast<char>(0xE0 | (c >> 12));
    b[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    b[2] = static_cast<char>(0x80 | (c & 0x3F));
    table.lengths[code] = 3;
  }
}

constexpr GlyphTable make_utf8() {
  GlyphTable table{};
  for (size_t i = 0; i < 256; ++i) encode(table, i, CP437_GLYPHS[i]);
  return table;
}

}  // namespace

constinit const GlyphTable UTF8_GLYPHS = make_utf8();

char32_t cp437_code_point(uint8_t code) { return CP437_GLYPHS[code]; }

std::string_view cp437_utf8(uint8_t code) { return UTF8_GLYPHS.glyph(code); }

std::optional<uint8_t> cp437_from_code_point(char32_t code_point) {
  if (code_point < 0x80) return std::nullopt;
  // Goes upwards, so the lowest code with that glyph would win.
  for (unsigned code = 0x80; code <= 0xFF; ++code) {
    if (CP437_GLYPHS[code] == code_point) return static_cast<uint8_t>(code);
  }
  return std::nullopt;
}
