#include "windows/code_page_glyphs.h"

#include <cstring>
#include <string_view>

#include "hosting/cp437.h"
#include "windows/console_code_pages.h"

namespace {

constexpr char FALLBACK_GLYPH = '?';

void set_glyph(GlyphTable& glyphs, unsigned code, const char* bytes, size_t length) {
  std::memcpy(glyphs.bytes[code], bytes, length);
  glyphs.bytes[code][length] = '\0';
  glyphs.lengths[code] = static_cast<uint8_t>(length);
}

// The glyph of `code` in `code_page`; 0 when the page lacks it. Every glyph
// lies below U+10000: one UTF-16 unit.
int page_glyph(uint8_t code, UINT code_page, char (&bytes)[8]) {
  const auto unit = static_cast<wchar_t>(cp437_code_point(code));
  BOOL used_default = FALSE;
  const int length = WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, &unit, 1, bytes,
                                         sizeof bytes, nullptr, &used_default);
  return used_default ? 0 : length;
}

}  // namespace

void build_code_page_glyphs(GlyphTable& glyphs, UINT code_page) {
  glyphs = GlyphTable{};
  for (unsigned code = 0; code < 256; ++code) {
    const std::string_view utf8 = cp437_utf8(static_cast<uint8_t>(code));
    if (code_page_is_utf8(code_page) || utf8.size() == 1) {
      set_glyph(glyphs, code, utf8.data(), utf8.size());  // ASCII is every page's
      continue;
    }
    char bytes[8];
    const int length = page_glyph(static_cast<uint8_t>(code), code_page, bytes);
    if (length <= 0 || length > static_cast<int>(CP437_UTF8_MAX_BYTES) ||
        (length == 1 && static_cast<uint8_t>(bytes[0]) < 0x20)) {
      set_glyph(glyphs, code, &FALLBACK_GLYPH, 1);
    } else {
      set_glyph(glyphs, code, bytes, static_cast<size_t>(length));
    }
  }
}
