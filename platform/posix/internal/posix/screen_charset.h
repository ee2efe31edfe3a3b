#pragma once
#include <cstdint>
#include <string_view>

#include "hosting/glyph_table.h"

// The character set the screen is written in and the keys are read in: the
// locale's (LC_ALL, LC_CTYPE, LANG). UTF-8, and the C or POSIX locale, whose
// set is plain ASCII, get the display's glyphs in UTF-8. Any other
// 8-bit set gets each glyph from the set's table (charset_tables.h, made at
// build time, so nothing is loaded at run time); a glyph the set cannot show
// is written as '?', and a byte of the set that is no character of the
// display is no key. A set with no table is taken as ASCII: every glyph
// beyond it is '?'.
struct ScreenCharset {
  bool utf8 = true;
  GlyphTable glyphs;
  // An 8-bit set: the display's code (80h-FFh) each byte 80h-FFh types, or 0
  // for none.
  uint8_t key_codes[128] = {};
};

// The locale's set: UTF-8 without building anything, else built into
// `charset`. Call once at start, before any output.
struct LocaleCharset {
  const GlyphTable* glyphs = nullptr;
  const uint8_t* key_codes = nullptr;  // an 8-bit set's keys; null for UTF-8
};
LocaleCharset locale_charset(ScreenCharset& charset);

// Builds the tables of set `codeset` (a CODESET name) into `charset`;
// false, ASCII and '?' then, when it has no table.
bool build_charset(ScreenCharset& charset, const char* codeset);
