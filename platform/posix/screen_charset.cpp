#include "screen_charset.h"

#include <clocale>
#include <cstdlib>
#include <strings.h>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>

#include "cp437.h"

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

// One conversion of `in` to `out` (of `room` bytes); its length, or 0 when
// `in` has no whole conversion.
size_t convert(iconv_t cd, const char* in, size_t in_length, char* out, size_t room) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* source = const_cast<char*>(in);
  char* target = out;
  size_t source_left = in_length;
  size_t target_left = room;
  if (iconv(cd, &source, &source_left, &target, &target_left) == static_cast<size_t>(-1) ||
      source_left != 0) {
    return 0;
  }
  // A stateful set's shift back to its start.
  if (iconv(cd, nullptr, nullptr, &target, &target_left) == static_cast<size_t>(-1)) return 0;
  return room - target_left;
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
  const iconv_t to_set = iconv_open(codeset, "UTF-8");
  const iconv_t from_set = iconv_open("UTF-8", codeset);
  for (unsigned code = 0; code < 256; ++code) {
    const std::string_view glyph = cp437_utf8(static_cast<uint8_t>(code));
    char bytes[16];
    size_t length = 0;
    if (glyph.size() == 1) {
      std::memcpy(bytes, glyph.data(), 1);  // ASCII is every set's
      length = 1;
    } else if (to_set != reinterpret_cast<iconv_t>(-1)) {
      length = convert(to_set, glyph.data(), glyph.size(), bytes, sizeof bytes);
    }
    // A glyph the set lacks, or one longer than a cell's room, or a control
    // code it would become.
    if (length == 0 || length > CP437_UTF8_MAX_BYTES ||
        (length == 1 && static_cast<uint8_t>(bytes[0]) < 0x20)) {
      bytes[0] = FALLBACK_GLYPH;
      length = 1;
    }
    set_glyph(charset, code, bytes, length);
  }
  if (from_set != reinterpret_cast<iconv_t>(-1)) {
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
      const char in = static_cast<char>(byte);
      char utf8[8];
      const size_t length = convert(from_set, &in, 1, utf8, sizeof utf8);
      if (length < 2) continue;
      for (unsigned code = 0x80; code <= 0xFF; ++code) {
        const std::string_view glyph = cp437_utf8(static_cast<uint8_t>(code));
        if (glyph == std::string_view(utf8, length)) {
          charset.key_codes[byte - 0x80] = static_cast<uint8_t>(code);
          break;
        }
      }
    }
    iconv_close(from_set);
  }
  if (to_set == reinterpret_cast<iconv_t>(-1)) return false;
  iconv_close(to_set);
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
