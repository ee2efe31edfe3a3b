#include "windows/code_page.h"

#include "keys/key_table.h"

// Every glyph lies below U+10000 (cp437.cpp holds the table to it): one
// UTF-16 unit each.
WideGlyphs cp437_glyphs() {
  WideGlyphs glyphs{};
  for (size_t code = 0; code < glyphs.size(); ++code) {
    glyphs[code] = static_cast<wchar_t>(CP437_GLYPHS[code]);
  }
  return glyphs;
}
