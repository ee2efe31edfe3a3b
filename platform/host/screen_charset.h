#pragma once
#include <cstdint>
#include <string_view>

// The character set the screen is written in and the keys are read in: the
// locale's (LC_ALL, LC_CTYPE, LANG). UTF-8, and the C or POSIX locale, whose
// set is plain ASCII, get the display's glyphs in UTF-8 as always. Any other
// set gets each glyph converted by iconv; a glyph the set cannot show is
// written as '?', and a byte of the set that is no character of the display
// is no key. A set iconv does not know is taken as ASCII: every glyph beyond
// it is '?'.
struct ScreenCharset {
  bool utf8 = true;
  char glyphs[256][4] = {};  // each glyph's bytes, NUL-terminated (at most 3)
  uint8_t lengths[256] = {};
  // An 8-bit set: the display's code (80h-FFh) each byte 80h-FFh types, or 0
  // for none.
  uint8_t key_codes[128] = {};
};

// Reads the locale and makes its set the one the host writes and reads.
// Call once at start, before any output.
void use_locale_charset();

// The keys of the 8-bit set in use (ScreenCharset::key_codes); null while
// the set is UTF-8, as until use_locale_charset chose another.
const uint8_t* screen_key_codes();

// The glyph of a display code in the set in use.
std::string_view screen_glyph(uint8_t code);

// Builds the tables of set `codeset` (an iconv name) into `charset`; false,
// ASCII and '?' then, when iconv does not know it.
bool build_charset(ScreenCharset& charset, const char* codeset);
