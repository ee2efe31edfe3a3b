#include "windows/console_code_pages.h"

#include <cstring>

#include "hosting/cp437.h"

bool code_page_is_utf8(UINT code_page) { return code_page == UTF8_CODE_PAGE || code_page == 0; }

bool build_code_page_keys(uint8_t (&codes)[128], UINT code_page) {
  std::memset(codes, 0, sizeof codes);
  if (code_page_is_utf8(code_page)) return false;
  for (unsigned value = 0x80; value <= 0xFF; ++value) {
    const char in = static_cast<char>(value);
    wchar_t unit = 0;
    if (MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, &in, 1, &unit, 1) != 1) continue;
    const auto code = cp437_from_code_point(static_cast<char32_t>(unit));
    if (code && *code >= 0x80) codes[value - 0x80] = *code;
  }
  return true;
}
