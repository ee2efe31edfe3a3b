#include "us_layout.h"

#include <cstddef>

#include "control_characters.h"

namespace {

struct KeyRow {
  const char* plain;
  const char* shifted;
  uint8_t first_scan;
};

// Rows of the US layout, each a run of consecutive scan codes.
constexpr KeyRow ROWS[] = {
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
};

constexpr std::array<uint8_t, 128> make_scan_codes() {
  std::array<uint8_t, 128> scan{};
  for (const KeyRow& row : ROWS) {
    for (size_t i = 0; row.plain[i] != 0; ++i) {
      const auto code = static_cast<uint8_t>(row.first_scan + i);
      scan[static_cast<uint8_t>(row.plain[i])] = code;
      scan[static_cast<uint8_t>(row.shifted[i])] = code;
    }
  }
  scan[' '] = 0x39;
  // Ctrl with a letter gives the letter's control code on the letter's key.
  for (char c = 'A'; c <= 'Z'; ++c) scan[ctrl_code(c)] = scan[static_cast<uint8_t>(c)];
  scan[0x00] = 0x03;  // Ctrl-@
  scan[CODE_BACKSPACE] = scan_code_of(KEY_BACKSPACE);
  scan[CODE_TAB] = scan_code_of(KEY_TAB);
  scan[CODE_ENTER] = scan_code_of(KEY_ENTER);
  scan[CODE_ESCAPE] = scan_code_of(KEY_ESCAPE);
  scan[0x1C] = 0x2B;  // Ctrl-backslash
  scan[0x1D] = 0x1B;  // Ctrl-]
  scan[0x1E] = 0x07;  // Ctrl-^
  scan[0x1F] = 0x0C;  // Ctrl-_
  scan[CHAR_DEL] = scan_code_of(KEY_BACKSPACE);  // Ctrl-Backspace
  return scan;
}

constexpr std::array<uint8_t, 128> SCAN_CODES = make_scan_codes();
static_assert(SCAN_CODES.size() == 128);
static_assert(SCAN_CODES['a'] == 0x1E && SCAN_CODES['m'] == 0x32 && SCAN_CODES['/'] == 0x35);

// The named Ctrl letters are this layout's.
constexpr bool names_agree(BiosKey key) {
  return SCAN_CODES[static_cast<uint8_t>(key)] == scan_code_of(key);
}
static_assert(names_agree(KEY_CTRL_A) && names_agree(KEY_CTRL_C) && names_agree(KEY_CTRL_D) &&
              names_agree(KEY_CTRL_F) && names_agree(KEY_CTRL_J) && names_agree(KEY_CTRL_S) &&
              names_agree(KEY_CTRL_Z));

}  // namespace

BiosKey us_key_for(uint8_t character) {
  const uint8_t scan = character < 0x80 ? SCAN_CODES[character] : 0;
  return static_cast<BiosKey>(scan << 8 | character);
}
