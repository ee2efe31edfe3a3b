#include "code_page.h"

#include <windows.h>

namespace {

constexpr UINT PC_CODE_PAGE = 437;

}  // namespace

WideGlyphs cp437_glyphs() {
  char codes[256];
  for (int i = 0; i < 256; ++i) codes[i] = static_cast<char>(i);
  WideGlyphs glyphs{};
  MultiByteToWideChar(PC_CODE_PAGE, MB_USEGLYPHCHARS, codes, 256, glyphs.data(), 256);
  glyphs[0] = L' ';
  return glyphs;
}

std::optional<uint8_t> cp437_from_unicode(char32_t code_point) {
  if (code_point < 0x80 || code_point > 0xFFFF) return std::nullopt;
  const auto wide = static_cast<wchar_t>(code_point);
  char code = 0;
  BOOL defaulted = FALSE;
  // No best fit: an "a" with a ring that the code page lacks is no "a".
  const int n = WideCharToMultiByte(PC_CODE_PAGE, WC_NO_BEST_FIT_CHARS, &wide, 1, &code, 1,
                                    nullptr, &defaulted);
  const auto pc_code = static_cast<uint8_t>(code);
  if (n != 1 || defaulted || pc_code < 0x80) return std::nullopt;
  return pc_code;
}
