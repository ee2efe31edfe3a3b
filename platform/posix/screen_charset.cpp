#include "posix/screen_charset.h"

#include <clocale>
#include <cstdlib>
#include <strings.h>
#include <cstring>
#include <langinfo.h>

#include "hosting/cp437.h"
#include "posix/charset_tables.h"

namespace {

constexpr char FALLBACK_GLYPH = '?';

bool is_utf8(const char* codeset) {
  return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0;
}

// The C and POSIX locales' set: nothing beyond ASCII was asked for, and the
// terminal is then taken to be UTF-8.
bool is_plain_ascii(const char* codeset) {
  return std::strcmp(codeset, "ANSI_X3.4-1968") == 0 || strcasecmp(codeset, "ASCII") == 0 ||
         strcasecmp(codeset, "US-ASCII") == 0;
}

// The UTF-8 bytes of character `c` (below 10000h) in `out`; their count.
size_t utf8_of(uint16_t c, char* out) {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | (c >> 12));
  out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (c & 0x3F));
  return 3;
}

void set_glyph(ScreenCharset& charset, unsigned code, const char* bytes, size_t length) {
  std::memcpy(charset.glyphs.bytes[code], bytes, length);
  charset.glyphs.bytes[code][length] = '\0';
  charset.glyphs.lengths[code] = static_cast<uint8_t>(length);
}

void build_utf8(ScreenCharset& charset) {
  charset.utf8 = true;
  for (unsigned code = 0; code < 256; ++code) {
    const std::string_view glyph = cp437_utf8(static_cast<uint8_t>(code));
    set_glyph(charset, code, glyph.data(), glyph.size());
  }
}

}  // namespace

bool build_charset(ScreenCharset& charset, const char* codeset) {
  charset = ScreenCharset{};
  if (is_utf8(codeset) || is_plain_ascii(codeset)) {
    build_utf8(charset);
    return true;
  }
  charset.utf8 = false;
  // ASCII is every set's; a glyph the set lacks, or a control code it would
  // become, is the fallback.
  for (unsigned code = 0; code < 256; ++code) {
    const std::string_view glyph = cp437_utf8(static_cast<uint8_t>(code));
    const bool plain = glyph.size() == 1 && static_cast<uint8_t>(glyph[0]) >= 0x20;
    set_glyph(charset, code, plain ? glyph.data() : &FALLBACK_GLYPH, 1);
  }
  const CharsetTable* table = find_charset_table(codeset);
  if (table == nullptr) return false;
  // Each byte of the set that shows a display glyph writes that glyph, and
  // typed, it is that code's key. The first byte wins where two show one.
  for (unsigned byte = 0xFF; byte >= 0x80; --byte) {
    const uint16_t character = table->characters[byte - 0x80];
    if (character < 0x80) continue;
    char utf8[4];
    const std::string_view shown(utf8, utf8_of(character, utf8));
    for (unsigned code = 0; code < 256; ++code) {
      if (cp437_utf8(static_cast<uint8_t>(code)) != shown) continue;
      const char byte_char = static_cast<char>(byte);
      set_glyph(charset, code, &byte_char, 1);
      if (code >= 0x80) charset.key_codes[byte - 0x80] = static_cast<uint8_t>(code);
    }
  }
  return true;
}

namespace {

// The locale the environment names for characters, as setlocale finds it.
const char* locale_name() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

// Whether `text` is `wanted` (upper case letters and others), any case.
bool equals_any_case(const char* text, const char* end, const char* wanted) {
  for (; text != end; ++text, ++wanted) {
    const char c = *text >= 'a' && *text <= 'z' ? static_cast<char>(*text - 'a' + 'A') : *text;
    if (*wanted == '\0' || c != *wanted) return false;
  }
  return *wanted == '\0';
}

// A name that says UTF-8 or the C locale: the set is known without loading
// the locale, which would cost a start-up some page faults. Plain loops: a
// library routine's page is a fault too.
bool names_utf8_or_c(const char* name) {
  const char* end = name;
  const char* dot = nullptr;
  for (; *end != '\0' && *end != '@'; ++end) {
    if (*end == '.' && dot == nullptr) dot = end;
  }
  if (dot == nullptr) return equals_any_case(name, end, "C") || equals_any_case(name, end, "POSIX");
  return equals_any_case(dot + 1, end, "UTF-8") || equals_any_case(dot + 1, end, "UTF8");
}

}  // namespace

LocaleCharset locale_charset(ScreenCharset& charset) {
  const LocaleCharset utf8{&UTF8_GLYPHS, nullptr};
  if (names_utf8_or_c(locale_name())) return utf8;
  if (std::setlocale(LC_CTYPE, "") == nullptr) return utf8;
  build_charset(charset, nl_langinfo(CODESET));
  if (charset.utf8) return utf8;
  return {&charset.glyphs, charset.key_codes};
}
