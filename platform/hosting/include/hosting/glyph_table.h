#pragma once
#include <cstdint>
#include <string_view>

#include "hosting/cp437.h"

// How each of the 256 display codes is written where the screen goes: its
// glyph's bytes in that place's character set. A host builds the table for
// its terminal or file and hands it to what writes the screen.
struct GlyphTable {
  char bytes[256][CP437_UTF8_MAX_BYTES + 1] = {};
  uint8_t lengths[256] = {};

  std::string_view glyph(uint8_t code) const { return {bytes[code], lengths[code]}; }
};

// The display's glyphs in UTF-8.
extern const GlyphTable UTF8_GLYPHS;
